#pragma once

#include "platform/bundlefiles.h"

namespace qv {

// Bundle files on the local file system, through std::filesystem.
class FileSystemBundleFiles : public BundleFiles {
public:
    bool exists(const QString &path) const override;
    bool isSameEntry(const QString &first, const QString &second) const override;
    std::optional<QString> copyTree(const QString &source, const QString &destination) override;
    std::optional<QString> rename(const QString &from, const QString &to) override;
    std::optional<QString> removeTree(const QString &path) override;
};

} // namespace qv
