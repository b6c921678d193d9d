#include "support/unwritablefolder.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::test {

UnwritableFolder::UnwritableFolder(QString path)
    : m_path(std::move(path))
{
    m_locked = lock(true);
}

UnwritableFolder::~UnwritableFolder()
{
    if (m_locked) {
        lock(false);
    }
}

bool UnwritableFolder::holds() const
{
    return m_locked && ::access(QFile::encodeName(m_path).constData(), W_OK) != 0;
}

bool UnwritableFolder::lock(bool locked) const
{
    const QByteArray path = QFile::encodeName(m_path);
    if (::geteuid() != 0) {
        return ::chmod(path.constData(), locked ? 0555 : 0755) == 0;
    }
    const int folder = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return false;
    }
    int flags = 0;
    bool done = ::ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = locked ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(folder, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(folder);
    return done;
}

} // namespace qv::test
