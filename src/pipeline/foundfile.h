#pragma once

#include <QString>

namespace qv {

// The bounced file the watcher found. A file that was still growing when the
// deadline passed is not settled: its writer may still be at it, so it may only
// be renamed on its own file system, never copied.
struct FoundFile {
    QString path;
    bool settled = true;

    friend bool operator==(const FoundFile &, const FoundFile &) = default;
};

} // namespace qv
