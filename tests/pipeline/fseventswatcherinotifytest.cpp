#include "pipeline/fseventswatcher.h"
#include "platform/linux/inotifyfileevents.h"
#include "platform/realclock.h"
#include "support/filecontents.h"
#include "support/logcapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;

namespace {

void writeFile(const QString &path)
{
    qv::test::writeFile(path, QByteArray(4096, 'x'));
}

// The watcher on real files and inotify, on a clock ten times faster than real time.
class FSEventsWatcherInotifyTest : public testing::Test {
protected:
    FSEventsWatcherInotifyTest()
        : m_clock(10.0)
        , m_home(m_root.filePath(QStringLiteral("home")))
        , m_output(m_home + QStringLiteral("/Stems"))
        , m_events({m_home})
        , m_watcher(m_clock, m_events, m_home, {})
    {
        QDir().mkpath(m_output);
    }

    qv::FileWaitResult wait(quint64 sinceId)
    {
        return m_watcher.waitForFile(QStringLiteral("Drums"), m_output, m_jobStart, sinceId, 600);
    }

    QTemporaryDir m_root;
    qv::RealClock m_clock;
    qv::test::LogCapture m_log;
    QString m_home;
    QString m_output;
    QDateTime m_jobStart = QDateTime::currentDateTimeUtc().addSecs(-1);
    qv::InotifyFileEvents m_events;
    qv::FSEventsWatcher m_watcher;
};

TEST_F(FSEventsWatcherInotifyTest, FileInAFolderMadeAfterTheStreamStartedIsFoundByItsEvent)
{
    const quint64 since = m_events.currentEventId();
    ASSERT_TRUE(m_events.waitUntilWatching(5s));
    const QString path = m_home + QStringLiteral("/Logic/Bounces/Drums.wav");
    std::jthread writer([&] {
        std::this_thread::sleep_for(50ms);
        QDir().mkpath(m_home + QStringLiteral("/Logic/Bounces"));
        writeFile(path);
    });
    EXPECT_EQ(wait(since), qv::FileWaitResult(qv::FoundFile{path}));
    EXPECT_TRUE(
        m_log.contains(QStringLiteral("[FIND] 'Drums.wav' found at '") + path + QStringLiteral("' via fsevents")));
}

TEST_F(FSEventsWatcherInotifyTest, FileWrittenBeforeTheJournalStartedIsFoundByThePoll)
{
    const QString path = m_output + QStringLiteral("/Drums.wav");
    writeFile(path);
    const quint64 since = m_events.currentEventId();
    EXPECT_EQ(wait(since), qv::FileWaitResult(qv::FoundFile{path}));
    EXPECT_TRUE(m_log.contains(QStringLiteral("[FIND] 'Drums.wav' found at '") + path + QStringLiteral("' via poll")));
}

} // namespace
