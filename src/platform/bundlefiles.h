#pragma once

#include <QString>

#include <optional>

namespace qv {

// The file operations that move an application bundle. Each returns why it
// failed, or none.
class BundleFiles {
public:
    virtual ~BundleFiles() = default;
    // True also for a symbolic link whose target is missing.
    virtual bool exists(const QString &path) const = 0;
    // True when both paths lead to the same file or folder, links followed.
    virtual bool isSameEntry(const QString &first, const QString &second) const = 0;
    // Copies a folder tree to a destination that does not exist yet, keeping
    // symbolic links as links and the modes of files and folders.
    virtual std::optional<QString> copyTree(const QString &source, const QString &destination) = 0;
    virtual std::optional<QString> rename(const QString &from, const QString &to) = 0;
    // Removes a file, a link or a whole folder tree; links are not followed.
    virtual std::optional<QString> removeTree(const QString &path) = 0;
};

} // namespace qv
