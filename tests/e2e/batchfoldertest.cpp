#include "fourstems.h"
#include "support/batchharness.h"
#include "support/filecontents.h"
#include "support/unwritablefolder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using qv::OrchestratorState;
using qv::test::BatchHarness;
using qv::test::fourGroups;
using qv::test::stemFile;

namespace {

using namespace std::chrono_literals;

// A batch whose output folder breaks while one of its jobs is under way.
struct FolderWorld {
    BatchHarness harness;
    const QString folder = harness.outputFolder();
    const QString movedAway = folder + QStringLiteral(" (moved)");
    std::optional<qv::test::UnwritableFolder> unwritable;
};

struct FolderFault {
    const char *name;
    // The stem under way when the folder breaks, and at which state.
    QString stem;
    OrchestratorState at;
    std::function<void(FolderWorld &)> breakFolder;
    std::function<void(FolderWorld &)> mendFolder;
    QString message;
    // The size of the part Logic wrote before it had to stop, if it began a file.
    std::optional<qint64> cutShortBytes;
    // Whether the job under way got as far as the wait for its file.
    bool waitsForFile;
};

void PrintTo(const FolderFault &fault, std::ostream *out)
{
    *out << fault.name;
}

class BatchFolderTest : public testing::TestWithParam<FolderFault> {
};

void setFreeDiskBytes(FolderWorld &world, std::optional<qint64> bytes)
{
    world.harness.world.mac.configure([bytes](qv::SimKnobs &knobs) { knobs.freeDiskBytes = bytes; });
}

const QString kFull = QStringLiteral("The disk of the output folder is full. Free up space, then retry.");
const QString kNotWritable = QStringLiteral("The output folder can't be written to. Check its permissions, then retry.");
const QString kNotAFolder =
    QStringLiteral("The output folder is no longer a folder. Put the folder back or choose another, then retry.");
const QString kGone = QStringLiteral("The output folder is gone. Put it back or choose another folder, then retry.");

const FolderFault kFolderFaults[] = {
    {"the disk full before Logic writes", QStringLiteral("Keys"), OrchestratorState::soling,
     [](FolderWorld &w) { setFreeDiskBytes(w, 0); }, [](FolderWorld &w) { setFreeDiskBytes(w, std::nullopt); }, kFull,
     0, true},
    // The header and the first chunk fit, the second does not.
    {"the disk filling while Logic writes", QStringLiteral("Keys"), OrchestratorState::soling,
     [](FolderWorld &w) { setFreeDiskBytes(w, 100000); }, [](FolderWorld &w) { setFreeDiskBytes(w, std::nullopt); },
     kFull, 100000, true},
    {"the folder made read-only", QStringLiteral("Bass"), OrchestratorState::soling,
     [](FolderWorld &w) { w.unwritable.emplace(w.folder); }, [](FolderWorld &w) { w.unwritable.reset(); },
     kNotWritable, std::nullopt, true},
    {"the folder replaced by a file", QStringLiteral("Bass"), OrchestratorState::soling,
     [](FolderWorld &w) {
         ASSERT_TRUE(QDir().rename(w.folder, w.movedAway));
         qv::test::writeFile(w.folder, "not a folder");
     },
     [](FolderWorld &w) {
         ASSERT_TRUE(QFile::remove(w.folder));
         ASSERT_TRUE(QDir().rename(w.movedAway, w.folder));
     },
     // Logic's save panel cannot go to the folder, so the panel's step fails.
     kNotAFolder, std::nullopt, false},
    {"the folder moved away between two jobs", QStringLiteral("Drums"), OrchestratorState::recordingResult,
     [](FolderWorld &w) { ASSERT_TRUE(QDir().rename(w.folder, w.movedAway)); },
     [](FolderWorld &w) { ASSERT_TRUE(QDir().rename(w.movedAway, w.folder)); }, kGone, std::nullopt, false},
};

TEST_P(BatchFolderTest, EveryJobLeftFailsAtOnceWithTheReasonAndARetryOnceMendedTakesTheBatchsVersion)
{
    const FolderFault &fault = GetParam();
    FolderWorld world;
    BatchHarness &harness = world.harness;
    harness.on(fault.at, fault.stem, [&] { fault.breakFolder(world); });
    // When the job under way began to wait for its file, and when it gave up.
    std::optional<qv::Clock::TimePoint> waitStarted;
    std::optional<qv::Clock::TimePoint> gaveUp;
    harness.on(OrchestratorState::awaitingFile, fault.stem, [&] { waitStarted = harness.world.clock.now(); });
    harness.on(OrchestratorState::unsoling, fault.stem, [&] { gaveUp = harness.world.clock.now(); });
    const QList<qv::StemGroup> groups = fourGroups();
    const qv::OrchestratorSnapshot batch = harness.runBatch(groups);
    if (world.unwritable && !world.unwritable->holds()) {
        GTEST_SKIP() << "no folder can be made unwritable here";
    }
    const qsizetype broken = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.name == fault.stem; })
        - groups.begin();
    // The first job to fail: the one under way, or the next when the folder broke between two.
    const qsizetype firstFailed = fault.at == OrchestratorState::recordingResult ? broken + 1 : broken;

    QStringList statuses;
    for (qsizetype index = 0; index < groups.size(); ++index) {
        statuses.append(index < firstFailed ? QStringLiteral("done") : QStringLiteral("failed: ") + fault.message);
    }
    EXPECT_EQ(BatchHarness::statuses(batch), statuses);
    // The job under way gives up within two size readings of Logic stopping.
    if (fault.waitsForFile) {
        ASSERT_TRUE(waitStarted && gaveUp);
        EXPECT_LE(*gaveUp - *waitStarted, 500ms);
    }
    // Every later job fails before Logic is touched: no virtual time passes
    // between its start and the next one's.
    const QDateTime end = harness.world.clock.wallNow();
    for (qsizetype index = broken + 1; index < groups.size(); ++index) {
        const QDateTime next = index + 1 < groups.size() ? *batch.queue[index + 1].startedAt : end;
        EXPECT_EQ(batch.queue[index].startedAt->msecsTo(next), 0) << groups[index].name.toStdString();
    }

    fault.mendFolder(world);
    QStringList files;
    for (qsizetype index = 0; index < firstFailed; ++index) {
        files.append(stemFile(groups[index].name, int(index) + 1));
    }
    if (fault.cutShortBytes) {
        const QString cutShort = QStringLiteral("Midnight Drive_%1_%2-04_20260314_v001 (incomplete).wav")
                                     .arg(fault.stem)
                                     .arg(broken + 1, 2, 10, QLatin1Char('0'));
        files.append(cutShort);
        EXPECT_EQ(QFileInfo(QDir(world.folder).filePath(cutShort)).size(), *fault.cutShortBytes);
    }
    files.sort();
    EXPECT_EQ(harness.outputFiles(), files) << "nothing under a failed stem's name";

    for (qsizetype index = firstFailed; index < groups.size(); ++index) {
        const qv::OrchestratorSnapshot retried = harness.retry(batch.queue[index].id);
        EXPECT_EQ(BatchHarness::statuses(retried)[index], QStringLiteral("done"));
        const QString file = stemFile(groups[index].name, int(index) + 1);
        EXPECT_EQ(retried.queue[index].resolvedFileName, file) << "the batch's own version";
        EXPECT_EQ(harness.scenario.tonesIn(QDir(world.folder).filePath(file)),
                  harness.scenario.tonesOf(groups[index].trackNames));
    }

    const qv::test::SentTelemetry sent = harness.sentTelemetry();
    EXPECT_EQ(sent.errorReportCodes, QStringList(groups.size() - firstFailed, QStringLiteral("E009")));
}

INSTANTIATE_TEST_SUITE_P(Faults, BatchFolderTest, testing::ValuesIn(kFolderFaults));

TEST(BatchFolder, ARetryTakesTheNextFreeVersionWhenTheBatchsNameWasTakenMeanwhile)
{
    FolderWorld world;
    BatchHarness &harness = world.harness;
    harness.on(OrchestratorState::soling, QStringLiteral("Vocals"), [&] { setFreeDiskBytes(world, 0); });
    const qv::OrchestratorSnapshot batch = harness.runBatch(fourGroups());
    ASSERT_EQ(BatchHarness::statuses(batch).last(), QStringLiteral("failed: ") + kFull);

    setFreeDiskBytes(world, std::nullopt);
    const QString theirs = QDir(world.folder).filePath(stemFile(QStringLiteral("Vocals"), 4));
    qv::test::writeFile(theirs, "someone else's");
    const qv::OrchestratorSnapshot retried = harness.retry(batch.queue[3].id);
    EXPECT_EQ(retried.queue[3].resolvedFileName, stemFile(QStringLiteral("Vocals"), 4, 2));
    EXPECT_EQ(qv::test::readFile(theirs), "someone else's");
}

} // namespace
