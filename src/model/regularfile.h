#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qv {

// The whole content of a regular file (a link to one is followed); nothing for
// a missing or unreadable file and for anything else with that name, such as a
// pipe, which would otherwise block the reader.
std::optional<QByteArray> readRegularFile(const QString &path);

} // namespace qv
