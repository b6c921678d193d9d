#pragma once

#include <QString>

#include <ostream>

// Readable failure messages for Qt strings (and lists of them).
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

#include "model/stemgroup.h"

#include <QJsonDocument>

namespace qv {

inline void PrintTo(const StemGroup &group, std::ostream *out)
{
    *out << QJsonDocument(group.toJson()).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace qv
