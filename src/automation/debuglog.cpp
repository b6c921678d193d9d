#include "automation/debuglog.h"

#include "platform/clock.h"
#include "platform/systemlog.h"

#include <QFile>

#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

std::mutex g_installMutex;
std::shared_ptr<const DebugLog> g_log;

std::shared_ptr<const DebugLog> currentLog()
{
    std::lock_guard lock(g_installMutex);
    return g_log;
}

} // namespace

DebugLog::DebugLog(QString filePath, SystemLog *systemLog, const Clock *clock, QString homePath)
    : m_filePath(std::move(filePath))
    , m_systemLog(systemLog)
    , m_clock(clock)
    // A home of "/" would turn every absolute path into "~".
    , m_homePath(homePath == QStringLiteral("/") ? QString() : std::move(homePath))
{
    while (m_homePath.size() > 1 && m_homePath.endsWith(QLatin1Char('/'))) {
        m_homePath.chop(1);
    }
}

void DebugLog::write(const QString &message) const
{
    QString text = message;
    if (!m_homePath.isEmpty()) {
        text.replace(m_homePath, QStringLiteral("~"));
    }
    if (m_systemLog) {
        m_systemLog->write(QStringLiteral("[Quaverlay] ") + text);
    }
    const QDateTime now = (m_clock ? m_clock->wallNow() : QDateTime::currentDateTimeUtc()).toUTC();
    const QString line = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000: ") + text
        + QLatin1Char('\n');
    appendToFile(line.toUtf8());
}

void DebugLog::appendToFile(const QByteArray &line) const
{
    // The file lives in a shared folder: never follow a link planted there, never
    // block on a FIFO, never write into another user's file, and keep the lines
    // private to the user.
    const QByteArray path = QFile::encodeName(m_filePath);
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return;
    }
    struct stat info {};
    // A file another user made there would read what this one writes.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
        // One write per line, so concurrent writers never interleave within a line.
        [[maybe_unused]] const ssize_t written = ::write(fd, line.constData(), static_cast<size_t>(line.size()));
    }
    ::close(fd);
}

void log(const QString &message)
{
    if (const auto debugLog = currentLog()) {
        debugLog->write(message);
    }
}

std::shared_ptr<const DebugLog> installLog(std::shared_ptr<const DebugLog> debugLog)
{
    std::lock_guard lock(g_installMutex);
    std::swap(g_log, debugLog);
    return debugLog;
}

} // namespace qv
