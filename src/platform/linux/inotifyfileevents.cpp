#include "platform/linux/inotifyfileevents.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <deque>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace qv {

namespace {

constexpr quint32 kWatchMask = IN_CREATE | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO
    | IN_ONLYDIR | IN_EXCL_UNLINK;

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

quint32 eventFlags(quint32 mask)
{
    quint32 flags = 0;
    if (mask & IN_CREATE) {
        flags |= FileEvents::ItemCreated;
    }
    if (mask & (IN_CLOSE_WRITE | IN_ATTRIB)) {
        flags |= FileEvents::ItemModified;
    }
    if (mask & IN_DELETE) {
        flags |= FileEvents::ItemRemoved;
    }
    if (mask & (IN_MOVED_FROM | IN_MOVED_TO)) {
        flags |= FileEvents::ItemRenamed;
    }
    if (flags != 0) {
        flags |= (mask & IN_ISDIR) ? FileEvents::ItemIsDir : FileEvents::ItemIsFile;
    }
    return flags;
}

} // namespace

InotifyFileEvents::InotifyFileEvents(QStringList scopeRoots, LogFunction log, std::size_t maxWatches)
    : m_log(std::move(log))
    , m_maxWatches(maxWatches)
{
    addRoots(scopeRoots);
}

InotifyFileEvents::~InotifyFileEvents()
{
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_thread.join();
    }
    for (const int fd : {m_inotifyFd, m_wakeFd}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

quint64 InotifyFileEvents::currentEventId()
{
    ensureStarted();
    return m_journal.currentId();
}

std::unique_ptr<FileEventStream> InotifyFileEvents::startStream(const QStringList &folders, quint64 sinceId,
                                                                Handler handler)
{
    if (!ensureStarted()) {
        return nullptr;
    }
    addRoots(folders);
    return m_journal.subscribe(folders, sinceId, std::move(handler));
}

bool InotifyFileEvents::waitUntilWatching(std::chrono::milliseconds timeout)
{
    if (!ensureStarted()) {
        return false;
    }
    std::unique_lock lock(m_mutex);
    return m_rootsWatched.wait_for(lock, timeout,
                                   [this] { return m_rootsDone == static_cast<std::size_t>(m_requestedRoots.size()); });
}

bool InotifyFileEvents::ensureStarted()
{
    std::call_once(m_startOnce, [this] {
        m_inotifyFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        const int initError = errno;
        m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (m_inotifyFd < 0 || m_wakeFd < 0) {
            if (m_log) {
                m_log(QStringLiteral("[FIND] inotify unavailable: ") + errorText(m_inotifyFd < 0 ? initError : errno));
            }
            for (int *fd : {&m_inotifyFd, &m_wakeFd}) {
                if (*fd >= 0) {
                    ::close(*fd);
                    *fd = -1;
                }
            }
            return;
        }
        m_thread = std::jthread([this](std::stop_token stop) { run(stop); });
    });
    return m_inotifyFd >= 0;
}

void InotifyFileEvents::addRoots(const QStringList &roots)
{
    bool added = false;
    {
        std::lock_guard lock(m_mutex);
        for (const QString &root : roots) {
            const QString folder = QDir::cleanPath(root);
            if (!folder.isEmpty() && !FileEventJournal::isUnder(folder, m_requestedRoots)) {
                m_requestedRoots.append(folder);
                m_pendingRoots.append(folder);
                added = true;
            }
        }
    }
    if (added) {
        wake();
    }
}

void InotifyFileEvents::wake() const
{
    if (m_wakeFd >= 0) {
        const quint64 one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
    }
}

void InotifyFileEvents::run(std::stop_token stop)
{
    std::stop_callback onStop(stop, [this] { wake(); });
    watchPendingRoots();
    while (!stop.stop_requested()) {
        pollfd fds[2] = {{m_inotifyFd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (m_log) {
                m_log(QStringLiteral("[FIND] inotify poll failed: ") + errorText(errno));
            }
            return;
        }
        if (fds[1].revents & POLLIN) {
            quint64 count = 0;
            [[maybe_unused]] const ssize_t drained = ::read(m_wakeFd, &count, sizeof count);
            watchPendingRoots();
        }
        if (fds[0].revents & POLLIN) {
            readEvents();
        }
    }
}

void InotifyFileEvents::watchPendingRoots()
{
    QStringList roots;
    {
        std::lock_guard lock(m_mutex);
        roots.swap(m_pendingRoots);
    }
    for (const QString &root : roots) {
        if (!FileEventJournal::isUnder(root, m_watchedRoots)) {
            m_watchedRoots.append(root);
            watchTree(root, false);
        }
    }
    {
        std::lock_guard lock(m_mutex);
        m_rootsDone += static_cast<std::size_t>(roots.size());
    }
    m_rootsWatched.notify_all();
}

void InotifyFileEvents::watchTree(const QString &root, bool reportContents)
{
    // Breadth-first, so that with the watch limit the shallow folders win.
    std::deque<QString> folders;
    if (addWatch(root)) {
        folders.push_back(root);
    }
    while (!folders.empty()) {
        const QString folder = folders.front();
        folders.pop_front();
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo &entry : entries) {
            const bool isFolder = entry.isDir() && !entry.isSymLink();
            // Written before the folder was watched: report what a watch would have seen.
            if (reportContents) {
                m_journal.record(entry.filePath(), ItemCreated | (isFolder ? ItemIsDir : ItemIsFile));
            }
            if (isFolder && !entry.fileName().startsWith(QLatin1Char('.')) && addWatch(entry.filePath())) {
                folders.push_back(entry.filePath());
            }
        }
    }
    if (m_unwatchedForLimit > 0 && m_log) {
        m_log(QStringLiteral("[FIND] inotify watch limit reached (%1 watches) — %2 folders not watched")
                  .arg(m_folders.size())
                  .arg(m_unwatchedForLimit));
    }
    m_unwatchedForLimit = 0;
}

bool InotifyFileEvents::addWatch(const QString &folder)
{
    if (static_cast<std::size_t>(m_folders.size()) >= m_maxWatches) {
        ++m_unwatchedForLimit;
        return false;
    }
    const QByteArray path = QFile::encodeName(folder);
    const int wd = ::inotify_add_watch(m_inotifyFd, path.constData(), kWatchMask);
    if (wd < 0) {
        // The system-wide limit counts like ours; other failures are folders we may not read.
        if (errno == ENOSPC) {
            ++m_unwatchedForLimit;
        }
        return false;
    }
    m_folders.insert(wd, folder);
    return true;
}

void InotifyFileEvents::readEvents()
{
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t length = ::read(m_inotifyFd, buffer, sizeof buffer);
        if (length <= 0) {
            return;
        }
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                if (m_log) {
                    m_log(QStringLiteral("[FIND] inotify queue overflowed — events were lost"));
                }
                continue;
            }
            const auto folder = m_folders.constFind(event->wd);
            if (folder == m_folders.cend()) {
                continue;
            }
            if (event->mask & IN_IGNORED) {
                m_folders.erase(folder);
                continue;
            }
            const QString name = event->len > 0 ? QFile::decodeName(event->name) : QString();
            const QString path = name.isEmpty() ? *folder : *folder + QLatin1Char('/') + name;
            const quint32 flags = eventFlags(event->mask);
            if (flags == 0) {
                continue;
            }
            if ((event->mask & (IN_ISDIR | IN_MOVED_FROM)) == (IN_ISDIR | IN_MOVED_FROM)) {
                forgetTree(path);
            }
            m_journal.record(path, flags);
            if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO))
                && !name.startsWith(QLatin1Char('.'))) {
                watchTree(path, true);
            }
        }
    }
}

void InotifyFileEvents::forgetTree(const QString &folder)
{
    // A folder moved away keeps its watches under the old path; drop them, and
    // the move's other half watches it again where it lands inside the scope.
    for (auto it = m_folders.begin(); it != m_folders.end();) {
        if (FileEventJournal::isUnder(*it, {folder})) {
            ::inotify_rm_watch(m_inotifyFd, it.key());
            it = m_folders.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace qv
