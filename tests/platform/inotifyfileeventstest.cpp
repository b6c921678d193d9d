#include "platform/linux/inotifyfileevents.h"
#include "support/filecontents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

using namespace std::chrono_literals;
using qv::FileEvent;
using qv::FileEvents;

namespace {

// Gathers the events a stream delivers on the inotify thread.
class Collector {
public:
    FileEvents::Handler handler()
    {
        return [this](const FileEvent &event) {
            std::lock_guard lock(m_mutex);
            m_events.push_back(event);
            m_changed.notify_all();
        };
    }
    // Waits a moment for an event with the path and flags.
    bool waitFor(const QString &path, quint32 flags)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 5s, [&] {
            return std::any_of(m_events.begin(), m_events.end(),
                               [&](const FileEvent &event) { return event.path == path && event.flags == flags; });
        });
    }
    QStringList paths() const
    {
        std::lock_guard lock(m_mutex);
        QStringList result;
        for (const FileEvent &event : m_events) {
            result.append(event.path);
        }
        return result;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<FileEvent> m_events;
};

void touch(const QString &path)
{
    qv::test::writeFile(path, "x");
}

constexpr quint32 kFileCreated = FileEvents::ItemCreated | FileEvents::ItemIsFile;

} // namespace

TEST(InotifyFileEvents, WatchesTheTreeAndNewFoldersButNotHiddenOnesOrLinks)
{
    QTemporaryDir root;
    QTemporaryDir outside;
    QDir(root.path()).mkpath(QStringLiteral("a/b"));
    QDir(root.path()).mkpath(QStringLiteral(".hidden"));
    QFile::link(outside.path(), root.filePath(QStringLiteral("link")));

    qv::InotifyFileEvents events({root.path()});
    const quint64 since = events.currentEventId();
    ASSERT_TRUE(events.waitUntilWatching(5s));
    Collector live;
    auto stream = events.startStream({root.path()}, since, live.handler());
    ASSERT_TRUE(stream);

    touch(root.filePath(QStringLiteral(".hidden/h.wav")));
    touch(outside.filePath(QStringLiteral("l.wav")));
    touch(root.filePath(QStringLiteral("a/b/deep.wav")));
    EXPECT_TRUE(live.waitFor(root.filePath(QStringLiteral("a/b/deep.wav")), kFileCreated));

    // A folder made after the watches were set up, written to at once.
    QDir(root.path()).mkpath(QStringLiteral("new/inner"));
    touch(root.filePath(QStringLiteral("new/inner/fresh.wav")));
    EXPECT_TRUE(live.waitFor(root.filePath(QStringLiteral("new")), FileEvents::ItemCreated | FileEvents::ItemIsDir));
    EXPECT_TRUE(live.waitFor(root.filePath(QStringLiteral("new/inner/fresh.wav")), kFileCreated));
    QFile::remove(root.filePath(QStringLiteral("a/b/deep.wav")));
    EXPECT_TRUE(
        live.waitFor(root.filePath(QStringLiteral("a/b/deep.wav")), FileEvents::ItemRemoved | FileEvents::ItemIsFile));
    const QString removed = root.filePath(QStringLiteral("new/inner/fresh.wav"));
    QFile::rename(removed, root.filePath(QStringLiteral("a/moved.wav")));
    EXPECT_TRUE(
        live.waitFor(root.filePath(QStringLiteral("a/moved.wav")), FileEvents::ItemRenamed | FileEvents::ItemIsFile));

    // A later stream replays the same journal.
    Collector replay;
    auto again = events.startStream({root.filePath(QStringLiteral("a"))}, since, replay.handler());
    EXPECT_TRUE(replay.paths().contains(root.filePath(QStringLiteral("a/b/deep.wav"))));
    EXPECT_FALSE(replay.paths().contains(root.filePath(QStringLiteral("new"))));
    for (const QString &path : live.paths() + replay.paths()) {
        EXPECT_FALSE(path.contains(QStringLiteral(".hidden/")) || path.startsWith(outside.path())
                     || path.startsWith(root.filePath(QStringLiteral("link/"))))
            << path.toStdString();
    }
}

TEST(InotifyFileEvents, LogsTheFoldersLeftOverTheWatchLimit)
{
    QTemporaryDir root;
    for (const char *folder : {"one", "two", "three"}) {
        QDir(root.path()).mkpath(QString::fromLatin1(folder));
    }
    QStringList lines;
    std::mutex mutex;
    qv::InotifyFileEvents events({root.path()}, [&](const QString &line) {
        std::lock_guard lock(mutex);
        lines.append(line);
    }, 2);
    events.currentEventId();
    ASSERT_TRUE(events.waitUntilWatching(5s));
    std::lock_guard lock(mutex);
    EXPECT_EQ(lines,
              QStringList(QStringLiteral("[FIND] inotify watch limit reached (2 watches) — 2 folders not watched")));
}

TEST(InotifyFileEvents, AStreamsFoldersJoinTheScope)
{
    QTemporaryDir root;
    qv::InotifyFileEvents events({});
    Collector live;
    auto stream = events.startStream({root.path()}, events.currentEventId(), live.handler());
    ASSERT_TRUE(events.waitUntilWatching(5s));
    touch(root.filePath(QStringLiteral("Drums.wav")));
    EXPECT_TRUE(live.waitFor(root.filePath(QStringLiteral("Drums.wav")), kFileCreated));
}
