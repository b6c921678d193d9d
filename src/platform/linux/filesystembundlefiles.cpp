#include "platform/linux/filesystembundlefiles.h"

#include <QFile>

#include <filesystem>

namespace qv {

namespace fs = std::filesystem;

namespace {

fs::path toPath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

std::optional<QString> failure(const std::error_code &error)
{
    return error ? std::optional(QString::fromStdString(error.message())) : std::nullopt;
}

} // namespace

bool FileSystemBundleFiles::exists(const QString &path) const
{
    std::error_code error;
    return fs::exists(fs::symlink_status(toPath(path), error));
}

bool FileSystemBundleFiles::isSameEntry(const QString &first, const QString &second) const
{
    std::error_code error;
    return fs::equivalent(toPath(first), toPath(second), error) && !error;
}

std::optional<QString> FileSystemBundleFiles::copyTree(const QString &source, const QString &destination)
{
    std::error_code error;
    fs::copy(toPath(source), toPath(destination), fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    return failure(error);
}

std::optional<QString> FileSystemBundleFiles::rename(const QString &from, const QString &to)
{
    std::error_code error;
    fs::rename(toPath(from), toPath(to), error);
    return failure(error);
}

std::optional<QString> FileSystemBundleFiles::removeTree(const QString &path)
{
    std::error_code error;
    fs::remove_all(toPath(path), error);
    return failure(error);
}

} // namespace qv
