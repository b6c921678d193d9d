#pragma once

#include "platform/fileeventjournal.h"

#include <QHash>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace qv {

// File events from inotify. The first currentEventId() or startStream() call
// starts a journal over the scope: each root and the folders below it are
// watched breadth-first on a thread of their own (hidden folders and symbolic
// links skipped, folders created later included), up to a fixed number of
// watches. A stream's folders join the scope when they are not in it yet.
class InotifyFileEvents : public FileEvents {
public:
    static constexpr std::size_t kMaxWatches = 8192;
    using LogFunction = std::function<void(const QString &)>;

    explicit InotifyFileEvents(QStringList scopeRoots, LogFunction log = {}, std::size_t maxWatches = kMaxWatches);
    ~InotifyFileEvents() override;

    InotifyFileEvents(const InotifyFileEvents &) = delete;
    InotifyFileEvents &operator=(const InotifyFileEvents &) = delete;

    quint64 currentEventId() override;
    std::unique_ptr<FileEventStream> startStream(const QStringList &folders, quint64 sinceId,
                                                 Handler handler) override;

    // Waits until every root asked for so far is watched; false when inotify
    // is unavailable or the time ran out.
    bool waitUntilWatching(std::chrono::milliseconds timeout);

private:
    bool ensureStarted();
    void addRoots(const QStringList &roots);
    void run(std::stop_token stop);
    void watchPendingRoots();
    void watchTree(const QString &root, bool reportContents);
    bool addWatch(const QString &folder);
    void forgetTree(const QString &folder);
    void readEvents();
    void wake() const;

    const LogFunction m_log;
    const std::size_t m_maxWatches;
    FileEventJournal m_journal;

    std::once_flag m_startOnce;
    int m_inotifyFd = -1;
    int m_wakeFd = -1;

    // Roots asked for and roots being watched; guarded by m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_rootsWatched;
    QStringList m_requestedRoots;
    QStringList m_pendingRoots;
    std::size_t m_rootsDone = 0;

    // Touched by the watch thread only.
    QHash<int, QString> m_folders;
    QStringList m_watchedRoots;
    std::size_t m_unwatchedForLimit = 0;

    std::jthread m_thread;
};

} // namespace qv
