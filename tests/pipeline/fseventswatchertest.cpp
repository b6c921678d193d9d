#include "pipeline/fseventswatcher.h"
#include "platform/sim/simfileevents.h"
#include "platform/virtualclock.h"
#include "support/logcapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using qv::BounceError;
using qv::FileEvents;
using qv::FoundFile;

namespace {

const BounceError kFileTimeout(BounceError::Kind::fileTimeout);

// A home folder with the output folder (polled) and a folder elsewhere that
// only the event stream sees, on the virtual clock and the simulator's events.
class FSEventsWatcherTest : public testing::Test {
protected:
    FSEventsWatcherTest()
        : m_log(&m_clock)
        , m_home(m_root.filePath(QStringLiteral("alice")))
        , m_output(m_home + QStringLiteral("/Stems"))
        , m_elsewhere(m_home + QStringLiteral("/Music/Bounces"))
        , m_volumes(m_root.filePath(QStringLiteral("media")))
        , m_watcher(m_clock, m_events, m_home, {m_volumes})
    {
        for (const QString &folder : {m_output, m_elsewhere, m_volumes}) {
            QDir().mkpath(folder);
        }
        m_jobStart = m_clock.wallNow();
        m_start = m_clock.now();
    }

    // Writes (or appends to) a file stamped with the virtual time, reporting it
    // to the event stream unless silent.
    void write(const QString &path, qsizetype bytes, bool report = true)
    {
        QFile file(path);
        const bool existed = file.exists();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write(QByteArray(bytes, 'x'));
        file.flush();
        file.setFileTime(m_clock.wallNow(), QFileDevice::FileModificationTime);
        if (report) {
            m_events.recordWrite(path, (existed ? FileEvents::ItemModified : FileEvents::ItemCreated)
                                           | FileEvents::ItemIsFile);
        }
    }
    void writeAt(qv::Clock::Duration at, const QString &path, qsizetype bytes, bool report = true)
    {
        m_clock.schedule(m_start + at, [=, this] { write(path, bytes, report); });
    }

    qv::FileWaitResult wait(const QString &baseName = QStringLiteral("Drums"), double timeout = 600,
                            std::stop_token stop = {})
    {
        return m_watcher.waitForFile(baseName, m_output, m_jobStart, m_sinceId, timeout, stop);
    }
    qv::Clock::Duration elapsed() const { return m_clock.now() - m_start; }

    // A folder of its own for one case of a table, where Drums.wav goes.
    struct CaseFolder {
        explicit CaseFolder(const QString &pattern)
            : dir(pattern)
        {
        }
        QTemporaryDir dir;
        QString drums = dir.filePath(QStringLiteral("Drums.wav"));
    };
    // Starts one case of a table: its folder, and the clock and the job start from now.
    std::unique_ptr<CaseFolder> startCase()
    {
        auto folder = std::make_unique<CaseFolder>(m_output + QStringLiteral("/case-XXXXXX"));
        m_start = m_clock.now();
        m_jobStart = m_clock.wallNow();
        return folder;
    }

    QTemporaryDir m_root;
    qv::VirtualClock m_clock;
    qv::SimFileEvents m_events;
    qv::test::LogCapture m_log;
    QString m_home;
    QString m_output;
    QString m_elsewhere;
    QString m_volumes;
    qv::FSEventsWatcher m_watcher;
    QDateTime m_jobStart;
    qv::Clock::TimePoint m_start;
    quint64 m_sinceId = 0;
};

TEST_F(FSEventsWatcherTest, MatchRuleForEventsAndPoll)
{
    struct Case {
        const char *name;
        const char *file;
        int modifiedAfterStart; // seconds
        bool byPoll;
        bool byEvent;
    };
    const Case cases[] = {
        {"Drums", "Drums.WAV", 1, true, true},
        {"Drums", "Drums.aif", 1, true, true},
        {"Drums", "drums.wav", 1, false, false},
        {"Drums", "Drums.wav.tmp", 1, false, false},
        {"Drums", "Drums 1.wav", 1, false, false},
        {"Drums", "Drums.alt.wav", 1, false, false},
        {"Drums.alt", "Drums.alt.wav", 1, true, true},
        {"Drums.wav", "Drums.wav", 1, true, true},
        {"Drums.WAV ", "Drums.aif", 1, true, true},
        {"Drums.wav.wav", "Drums.wav.wav", 1, true, true},
        {"Drums", "Drums.wav.wav", 1, false, false},
        {"Drums.alt", "Drums.wav", 1, false, false},
        {"Drums", "Drums", 1, false, false},
        {"Drums", "Drums.wav", 0, false, false},
        {"Caf\u00e9", "Cafe\u0301.wav", 1, true, true},
        {"Cafe\u0301", "Caf\u00e9.wav", 1, true, true},
        {".Drums", ".Drums.wav", 1, false, true},
        {"Drums", ".Drums.wav", 1, false, false},
    };
    for (const Case &c : cases) {
        for (const bool byEvent : {false, true}) {
            SCOPED_TRACE(std::string(c.file) + (byEvent ? " by event" : " by poll"));
            QTemporaryDir dir(m_elsewhere + QStringLiteral("/case-XXXXXX"));
            const QString folder = byEvent ? dir.path() : m_output;
            const QString path = folder + QLatin1Char('/') + QString::fromUtf8(c.file);
            m_sinceId = m_events.currentEventId();
            m_clock.advance(std::chrono::seconds(c.modifiedAfterStart));
            write(path, 100, byEvent);
            m_jobStart = m_clock.wallNow().addSecs(-c.modifiedAfterStart);

            const auto result = wait(QString::fromUtf8(c.name), 2);
            if (byEvent ? c.byEvent : c.byPoll) {
                EXPECT_EQ(result, qv::FileWaitResult(FoundFile{QFileInfo(path).absoluteFilePath()}));
            } else {
                EXPECT_EQ(result, qv::FileWaitResult(kFileTimeout));
            }
            QFile::remove(path);
        }
    }
}

TEST_F(FSEventsWatcherTest, ReplaysEventsSinceTheIdTakenBeforeBounce)
{
    writeAt(1s, m_elsewhere + QStringLiteral("/Drums.wav"), 10);
    m_clock.advance(2s);
    m_sinceId = m_events.currentEventId();
    const QString later = m_elsewhere + QStringLiteral("/Bass.wav");
    writeAt(3s, later, 10);
    m_clock.advance(2s);

    // The event before the id is not replayed; the one after it is.
    EXPECT_EQ(wait(QStringLiteral("Drums"), 5), qv::FileWaitResult(kFileTimeout));
    const auto start = m_clock.now();
    EXPECT_EQ(wait(QStringLiteral("Bass")), qv::FileWaitResult(FoundFile{later}));
    EXPECT_EQ(m_clock.now() - start, 500ms);
    EXPECT_TRUE(
        m_log.contains(QStringLiteral("[FIND] 'Bass.wav' found at '") + later + QStringLiteral("' via fsevents")));
    EXPECT_TRUE(m_log.contains(QStringLiteral("[FIND] stream sinceWhen=1")));
}

TEST_F(FSEventsWatcherTest, EventEndsTheSearchAtOnceAndThePollEveryQuarterSecond)
{
    const QString byEvent = m_elsewhere + QStringLiteral("/Drums.wav");
    writeAt(3100ms, byEvent, 10);
    EXPECT_EQ(wait(), qv::FileWaitResult(FoundFile{byEvent}));
    // Found at 3.1 s, then three equal sizes 250 ms apart.
    EXPECT_EQ(elapsed(), 3600ms);

    const QString byPoll = m_output + QStringLiteral("/Bass.wav");
    m_start = m_clock.now();
    writeAt(1100ms, byPoll, 10, false);
    EXPECT_EQ(wait(QStringLiteral("Bass")), qv::FileWaitResult(FoundFile{byPoll}));
    EXPECT_EQ(elapsed(), 1750ms);
    EXPECT_TRUE(m_log.contains(QStringLiteral("[FIND] 'Bass.wav' found at '") + byPoll + QStringLiteral("' via poll")));
}

TEST_F(FSEventsWatcherTest, WaitsUntilAGrowingFileSettles)
{
    const QString path = m_output + QStringLiteral("/Drums.wav");
    for (int step = 0; step < 20; ++step) {
        writeAt(1s + step * 300ms, path, 1000);
    }
    EXPECT_EQ(wait(), qv::FileWaitResult(FoundFile{path}));
    EXPECT_EQ(QFileInfo(path).size(), 20000);
    EXPECT_GE(elapsed(), 1s + 19 * 300ms + 500ms);
    EXPECT_LT(elapsed(), 1s + 19 * 300ms + 1s);
}

TEST_F(FSEventsWatcherTest, TimesOutAtTheDeadlineWithWholeSecondsInTheLine)
{
    EXPECT_EQ(wait(), qv::FileWaitResult(kFileTimeout));
    EXPECT_EQ(elapsed(), 600s);
    EXPECT_TRUE(m_log.contains(QStringLiteral("[FIND] fileTimeout — 'Drums' not found within 600 s")));

    m_start = m_clock.now();
    EXPECT_EQ(wait(QStringLiteral("Drums"), 12.9), qv::FileWaitResult(kFileTimeout));
    EXPECT_EQ(elapsed(), 12900ms);
    EXPECT_TRUE(m_log.contains(QStringLiteral("[FIND] fileTimeout — 'Drums' not found within 12 s")));
}

TEST_F(FSEventsWatcherTest, CancellingTheSearchIsATimeOutAndCancellingTheSettleWaitIsNot)
{
    std::stop_source stop;
    m_clock.schedule(m_start + 5s, [&] { stop.request_stop(); });
    EXPECT_EQ(wait(QStringLiteral("Drums"), 600, stop.get_token()), qv::FileWaitResult(kFileTimeout));
    EXPECT_EQ(elapsed(), 5s);
    EXPECT_TRUE(m_log.contains(QStringLiteral("[FIND] fileTimeout — 'Drums' not found within 600 s")));

    std::stop_source settle;
    m_start = m_clock.now();
    const QString path = m_output + QStringLiteral("/Drums.wav");
    for (int step = 0; step < 10; ++step) {
        writeAt(1s + step * 200ms, path, 10);
    }
    m_clock.schedule(m_start + 2s, [&] { settle.request_stop(); });
    EXPECT_EQ(wait(QStringLiteral("Drums"), 600, settle.get_token()), qv::FileWaitResult(qv::Cancelled{}));
    EXPECT_EQ(elapsed(), 2s);
}

TEST_F(FSEventsWatcherTest, AFileThatNeverSettlesDecidesAtTheDeadline)
{
    const QString empty = m_output + QStringLiteral("/Drums.wav");
    writeAt(1s, empty, 0);
    // Handed back, so that it can be taken off the stem's name.
    EXPECT_EQ(wait(QStringLiteral("Drums"), 30), qv::FileWaitResult(qv::AbandonedFile{kFileTimeout, empty}));
    EXPECT_EQ(elapsed(), 30s);
    EXPECT_TRUE(m_log.contains(QStringLiteral("[FIND] fileTimeout — 'Drums.wav' still empty at the deadline")));

    const QString vanishing = m_output + QStringLiteral("/Bass.wav");
    m_start = m_clock.now();
    writeAt(1s, vanishing, 10);
    m_clock.schedule(m_start + 1100ms, [&] { QFile::remove(vanishing); });
    EXPECT_EQ(wait(QStringLiteral("Bass"), 30), qv::FileWaitResult(kFileTimeout));
    EXPECT_TRUE(m_log.contains(QStringLiteral("[FIND] fileTimeout — 'Bass.wav' vanished before it settled")));

    const QString growing = m_output + QStringLiteral("/Keys.wav");
    m_start = m_clock.now();
    for (int step = 0; step < 200; ++step) {
        writeAt(1s + step * 200ms, growing, 10);
    }
    // Still written at the deadline: awaited to its end, not returned cut short.
    EXPECT_EQ(wait(QStringLiteral("Keys"), 30), qv::FileWaitResult(FoundFile{growing}));
    EXPECT_EQ(QFileInfo(growing).size(), 2000);
    EXPECT_GE(elapsed(), 1s + 199 * 200ms + 500ms);
    EXPECT_LT(elapsed(), 1s + 199 * 200ms + 1s);
    EXPECT_TRUE(m_log.contains(
        QStringLiteral("[FIND] 'Keys.wav' still growing at the deadline — waiting until it settles")));
}

TEST_F(FSEventsWatcherTest, AWriterThatQuitsEndsTheWaitWithinOnePoll)
{
    const struct {
        const char *name;
        // When the file starts growing, 10 bytes every 200 ms; never when negative.
        qv::Clock::Duration writesFrom;
        qv::Clock::Duration quitsAt;
        double timeout;
        bool partial;
    } cases[] = {
        {"before the first byte", -1s, 5s, 600, false},
        {"while the file grows", 1s, 5s, 600, true},
        {"while the file grows past the deadline", 1s, 50s, 30, true},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::unique_ptr<CaseFolder> folder = startCase();
        const QString &path = folder->drums;
        bool quit = false;
        for (int step = 0; testCase.writesFrom >= 0s && step < 400; ++step) {
            m_clock.schedule(m_start + testCase.writesFrom + step * 200ms, [&, path] {
                if (!quit) {
                    write(path, 10);
                }
            });
        }
        m_clock.schedule(m_start + testCase.quitsAt, [&] { quit = true; });
        const auto result = m_watcher.waitForFile(QStringLiteral("Drums"), folder->dir.path(), m_jobStart, m_sinceId,
                                                  testCase.timeout, {}, {[&] { return quit; }, {}});

        EXPECT_EQ(result, qv::FileWaitResult(qv::WriterQuit{testCase.partial ? std::optional(path) : std::nullopt}));
        EXPECT_GE(elapsed(), testCase.quitsAt);
        EXPECT_LE(elapsed(), testCase.quitsAt + 250ms);
        EXPECT_TRUE(m_log.contains(testCase.partial ? QStringLiteral("[FIND] writer quit — 'Drums.wav' may be cut short")
                                                    : QStringLiteral("[FIND] writer quit — 'Drums' was not written")));
        m_clock.advance(100s);
    }
}

TEST_F(FSEventsWatcherTest, AFolderThatTakesNoFileEndsTheWaitOnceLogicCannotGoOn)
{
    using Kind = BounceError::Kind;
    const struct {
        const char *name;
        // What the folder check answers from faultAt on.
        Kind fault;
        qv::Clock::Duration faultAt;
        // 10 bytes every 200 ms from 1 s on, until this moment; none when 0.
        qv::Clock::Duration writesUntil;
        qv::FileWaitResult result;
        qv::Clock::Duration endsAt;
    } cases[] = {
        // Nothing comes into a folder that cannot be written: the next poll gives up.
        {"an unwritable folder before the file", Kind::outputFolderNotWritable, 5s, 0s,
         BounceError(Kind::outputFolderNotWritable), 5s},
        // Growth is awaited whatever the disk says; once it stops, the file is cut short.
        {"a full disk while the file grows", Kind::outputFolderFull, 1500ms, 3s,
         qv::AbandonedFile{BounceError(Kind::outputFolderFull), QStringLiteral("Drums.wav")}, 3250ms},
        // The writer still has the file open, so it settles as usual.
        {"an unwritable folder while the file grows", Kind::outputFolderNotWritable, 1500ms, 3s,
         FoundFile{QStringLiteral("Drums.wav")}, 3500ms},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::unique_ptr<CaseFolder> folder = startCase();
        const QString &path = folder->drums;
        for (qv::Clock::Duration at = 1s; at < testCase.writesUntil; at += 200ms) {
            writeAt(at, path, 10);
        }
        const auto folderFault = [&](const QString &asked) -> std::optional<BounceError> {
            EXPECT_EQ(asked, folder->dir.path());
            return elapsed() >= testCase.faultAt ? std::optional(BounceError(testCase.fault)) : std::nullopt;
        };
        const qv::FileWaitResult result =
            m_watcher.waitForFile(QStringLiteral("Drums"), folder->dir.path(), m_jobStart, m_sinceId, 600, {},
                                  {{}, folderFault});

        qv::FileWaitResult expected = testCase.result;
        if (auto *abandoned = std::get_if<qv::AbandonedFile>(&expected)) {
            abandoned->partialPath = path;
        } else if (auto *found = std::get_if<FoundFile>(&expected)) {
            found->path = path;
        }
        EXPECT_EQ(result, expected);
        EXPECT_EQ(elapsed(), testCase.endsAt);
        m_clock.advance(100s);
    }
    EXPECT_TRUE(m_log.contains(QStringLiteral("[FIND] giving up on 'Drums.wav' — it cannot grow: outputFolderFull")));
}

TEST_F(FSEventsWatcherTest, ScopeIsHomeAndLocalVolumesWithoutLinksOrHiddenEntries)
{
    QDir(m_volumes).mkpath(QStringLiteral("Disk/Bounces"));
    QDir(m_volumes).mkpath(QStringLiteral(".hidden"));
    QFile::link(m_elsewhere, m_volumes + QStringLiteral("/Link"));
    EXPECT_EQ(m_watcher.watchScope(), QStringList({m_home, m_volumes + QStringLiteral("/Disk")}));
    EXPECT_TRUE(m_log.contains(QStringLiteral("[FIND] watch scope: alice, Disk")));

    // A bounce that lands on a volume is found by its event.
    const QString onVolume = m_volumes + QStringLiteral("/Disk/Bounces/Drums.wav");
    writeAt(1s, onVolume, 10);
    EXPECT_EQ(wait(), qv::FileWaitResult(FoundFile{onVolume}));

    qv::FSEventsWatcher unreadable(m_clock, m_events, m_home, {m_root.filePath(QStringLiteral("none"))});
    EXPECT_EQ(unreadable.watchScope(), QStringList(m_home));
    EXPECT_TRUE(m_log.contains(QStringLiteral("[FIND] ") + m_root.filePath(QStringLiteral("none"))
                               + QStringLiteral(" unreadable — watching ~/only")));
}

// Events that cannot be streamed leave the poll to find the file alone.
class NoFileEvents : public FileEvents {
public:
    quint64 currentEventId() override { return 0; }
    std::unique_ptr<qv::FileEventStream> startStream(const QStringList &, quint64, Handler) override
    {
        return nullptr;
    }
};

TEST_F(FSEventsWatcherTest, WithoutAStreamThePollDecides)
{
    NoFileEvents none;
    qv::FSEventsWatcher watcher(m_clock, none, m_home, {});
    const QString path = m_output + QStringLiteral("/Drums.wav");
    writeAt(1s, path, 10, false);
    EXPECT_EQ(watcher.waitForFile(QStringLiteral("Drums"), m_output, m_jobStart, 0, 600),
              qv::FileWaitResult(FoundFile{path}));
    EXPECT_TRUE(m_log.contains(QStringLiteral("[FIND] FSEventStreamCreate failed — broad search unavailable")));
}

} // namespace
