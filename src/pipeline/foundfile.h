#pragma once

#include <QString>

namespace qv {

// The bounced file the watcher found, its size settled.
struct FoundFile {
    QString path;

    friend bool operator==(const FoundFile &, const FoundFile &) = default;
};

} // namespace qv
