#include "pipeline/filemove.h"

#include "automation/debuglog.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

FileMoveError errorFor(int code)
{
    return {code, QString::fromLocal8Bit(std::strerror(code))};
}

bool writeAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Copies the open source into the open, new target with the source's mode and
// times, and flushes it. Sets errno on failure.
bool copyContents(int source, int target, const struct stat &info)
{
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t count = ::read(source, buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (count == 0) {
            break;
        }
        if (!writeAll(target, buffer.data(), count)) {
            return false;
        }
    }
    const timespec times[2] = {info.st_atim, info.st_mtim};
    return ::fchmod(target, info.st_mode & 07777) == 0 && ::futimens(target, times) == 0 && ::fsync(target) == 0;
}

} // namespace

std::optional<FileMoveError> renameWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
        return std::nullopt;
    }
    if (errno != EINVAL) {
        return errorFor(errno);
    }
    // File systems without the no-replace flag (NFS): a hard link is refused
    // just as atomically when the name is taken.
    if (::link(source.constData(), target.constData()) != 0) {
        return errorFor(errno);
    }
    ::unlink(source.constData());
    return std::nullopt;
}

std::optional<FileMoveError> copyWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return errorFor(errno);
    }
    struct stat info {};
    const bool statted = ::fstat(in, &info) == 0;
    if (!statted || !S_ISREG(info.st_mode)) {
        const int code = !statted ? errno : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(in);
        return errorFor(code);
    }
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (out < 0) {
        const int code = errno;
        ::close(in);
        return errorFor(code);
    }
    const bool copied = copyContents(in, out, info);
    int copyError = errno;
    // A writer that paused long enough to look finished may have gone on while
    // we copied: removing the source then would lose the rest of its output.
    struct stat after {};
    const bool unchanged = ::fstat(in, &after) == 0 && after.st_size == info.st_size
        && after.st_mtim.tv_sec == info.st_mtim.tv_sec && after.st_mtim.tv_nsec == info.st_mtim.tv_nsec;
    if (copied && !unchanged) {
        copyError = ETXTBSY;
    }
    ::close(in);
    if (::close(out) != 0 || !copied || !unchanged) {
        const int code = copied && unchanged ? errno : copyError;
        ::unlink(target.constData());
        return errorFor(code);
    }
    if (::unlink(source.constData()) != 0) {
        // The file is in place; the leftover is a second copy, never a loss.
        log(QStringLiteral("[Bounce] WARNING: copied to '") + to + QStringLiteral("' but could not remove '") + from
            + QStringLiteral("' (") + errorFor(errno).description + QStringLiteral(")"));
    }
    return std::nullopt;
}

} // namespace qv
