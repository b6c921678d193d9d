#pragma once

#include <QString>

#include <optional>

namespace qv {

// Why a move failed: the system's error number and its description.
struct FileMoveError {
    int code = 0;
    QString description;
};

// Renames without ever replacing what is at the destination; fails with EXDEV
// across file systems.
std::optional<FileMoveError> renameWithoutReplacing(const QString &from, const QString &to);

// Moves across file systems: copies into a new file that must not exist yet,
// flushes it to disk, then removes the source. A failed copy, or a source that
// changed while it was copied, leaves the source as it was and removes what
// was copied.
std::optional<FileMoveError> copyWithoutReplacing(const QString &from, const QString &to);

} // namespace qv
