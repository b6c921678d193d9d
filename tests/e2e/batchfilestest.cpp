#include "support/batchharness.h"
#include "support/filecontents.h"
#include "support/tonespectrum.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using qv::OrchestratorState;
using qv::test::BatchHarness;

namespace {

using qv::test::readFile;
using qv::test::writeFile;


// The save panel cannot be pointed at the output folder: its folder URL is
// ignored and the go-to-folder sheet lands in another folder.
QString failNavigation(BatchHarness &harness)
{
    const QString landing = harness.scenario.folder(QStringLiteral("Landing"));
    harness.world.logic.configure([&](qv::SimLogicKnobs &knobs) {
        knobs.bounce.panelUrl = qv::SimPanelUrl::ignored;
        knobs.bounce.goToFolderLandsIn = landing;
    });
    return landing;
}

const QList<qv::StemGroup> kDrums = BatchHarness::groups({{"Drums", {"Kick", "Snare"}}});

} // namespace

TEST(BatchFiles, AfterAFailedNavigationTheFileIsFoundWhereLogicSavedItAndMovedIntoPlace)
{
    BatchHarness harness;
    const QString landing = failNavigation(harness);
    const qv::OrchestratorSnapshot batch = harness.runBatch(kDrums);

    const QString name = QStringLiteral("Midnight Drive_Drums_01-01_20260314_v001.wav");
    const QString placed = QDir(harness.outputFolder()).filePath(name);
    EXPECT_EQ(BatchHarness::statuses(batch), QStringList{"done"});
    EXPECT_EQ(batch.queue[0].outputURL, QUrl::fromLocalFile(placed));
    EXPECT_EQ(harness.outputFiles(), QStringList{name});
    EXPECT_EQ(qv::test::fileNames(landing), QStringList()) << "moved, not copied";
    EXPECT_EQ(harness.scenario.tonesIn(placed), harness.scenario.tonesOf({"Kick", "Snare"}));
    EXPECT_EQ(harness.states(), BatchHarness::batchStates(1));
    const QStringList log = harness.logs.messages();
    EXPECT_EQ(log.filter(QRegularExpression(
                  QStringLiteral("^\\[AX-SAVE\\] nav failed -- using temp name 'Midnight Drive_Drums_01-01_20260314_v001_qvTMP[0-9a-f]{6}'$")))
                  .size(),
              1);
    EXPECT_TRUE(harness.logs.contains(QStringLiteral("[Bounce] save panel handled OK — navConfirmed=false")));
    EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^\\[FIND\\] '.*_qvTMP[0-9a-f]{6}\\.wav' found at '") + landing
                                            + QStringLiteral("/.*' via fsevents$")))
                  .size(),
              1);
    EXPECT_TRUE(harness.logs.contains(QStringLiteral("[Bounce] file moved OK to '") + placed + QStringLiteral("'")));
    const qv::test::SentTelemetry sent = harness.sentTelemetry();
    EXPECT_EQ(sent.eventNames(), QStringList({"bounce_completed", "batch_bounce_completed"}));
}

TEST(BatchFiles, ATakenOutputNameKeepsTheOldFileAndTheJobSaysWhereTheNewOneIs)
{
    const QString kept = QStringLiteral("an earlier Drums.wav");
    const QString reason = QStringLiteral(" because a file with that name is already in your output folder.");
    const struct {
        const char *name;
        // Sets Logic up; returns the folder Logic saves in.
        std::function<QString(BatchHarness &)> arrange;
        QString log;
    } cases[] = {
        {"Logic saves elsewhere under the rendered name",
         [](BatchHarness &harness) {
             const QString elsewhere = harness.scenario.folder(QStringLiteral("Elsewhere"));
             harness.world.logic.configure([&](qv::SimLogicKnobs &knobs) { knobs.bounce.savesInto = elsewhere; });
             return elsewhere;
         },
         QStringLiteral("[Bounce] conflict -- Saved to ")},
        {"Logic saves under the temporary name after a failed navigation", failNavigation,
         QStringLiteral("[Bounce] in-place rename OK to '")},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        BatchHarness harness;
        harness.session.fileNameTemplate = QStringLiteral("{Stem}");
        const QString taken = QDir(harness.outputFolder()).filePath(QStringLiteral("Drums.wav"));
        writeFile(taken, kept.toUtf8());
        const QString savedIn = testCase.arrange(harness);
        const qv::OrchestratorSnapshot batch = harness.runBatch(kDrums);

        const QString saved = QDir(savedIn).filePath(QStringLiteral("Drums.wav"));
        EXPECT_EQ(BatchHarness::statuses(batch), QStringList{QStringLiteral("failed: Saved to ") + saved + reason});
        EXPECT_EQ(batch.queue[0].outputURL, QUrl::fromLocalFile(saved));
        EXPECT_EQ(batch.queue[0].resolvedFileName, QStringLiteral("Drums.wav"));
        EXPECT_EQ(readFile(taken), kept.toUtf8()) << "nothing overwritten";
        EXPECT_EQ(harness.outputFiles(), QStringList{"Drums.wav"});
        EXPECT_EQ(qv::test::fileNames(savedIn), QStringList{"Drums.wav"});
        EXPECT_EQ(harness.scenario.tonesIn(saved), harness.scenario.tonesOf({"Kick", "Snare"}));
        EXPECT_EQ(harness.logs.messages().filter(testCase.log).size(), 1);
        const qv::test::SentTelemetry sent = harness.sentTelemetry();
        EXPECT_EQ(sent.eventNames(), QStringList({"bounce_completed", "batch_bounce_completed"}))
            << "a placement note is no pipeline failure";
        EXPECT_EQ(sent.errorReportCodes, QStringList());
        EXPECT_EQ(sent.batchSummary().value(QStringLiteral("failed_stems")).toInt(), 1);
    }
}

TEST(BatchFiles, ASlowlyGrowingFileIsAwaitedToItsEnd)
{
    BatchHarness harness;
    const QList<qv::StemGroup> groups = BatchHarness::groups({{"Drums", {"Kick", "Snare"}}, {"Bass", {"Bass DI"}}});
    // A render of 12 s, written a little at a time: slower than Logic at its
    // usual pace, but never still for as long as the settle wait looks.
    harness.on(OrchestratorState::soling, QStringLiteral("Bass"), [&] {
        harness.world.logic.configure([](qv::SimLogicKnobs &knobs) {
            knobs.bounce.renderChunks = 60;
            knobs.bounce.renderChunkInterval = std::chrono::milliseconds(200);
        });
    });
    const qv::OrchestratorSnapshot batch = harness.runBatch(groups);

    EXPECT_EQ(BatchHarness::statuses(batch), QStringList({"done", "done"}));
    const QDir output(harness.outputFolder());
    const auto usual = qv::test::ToneSpectrum::read(output.filePath(*batch.queue[0].resolvedFileName));
    const auto slow = qv::test::ToneSpectrum::read(output.filePath(*batch.queue[1].resolvedFileName));
    ASSERT_TRUE(usual && slow);
    EXPECT_EQ(slow->frames(), usual->frames()) << "the whole length, not what was there early on";
    EXPECT_EQ(harness.scenario.tonesIn(output.filePath(*batch.queue[1].resolvedFileName)),
              harness.scenario.tonesOf({"Bass DI"}));
}

TEST(BatchFiles, AFileStillGrowingAtTheDeadlineIsNotCopiedToAnotherFileSystem)
{
    BatchHarness harness;
    QTemporaryDir other(QStringLiteral("/dev/shm/quaverlay-e2e-XXXXXX"));
    struct stat home {};
    struct stat there {};
    if (!other.isValid() || ::stat(QFile::encodeName(harness.outputFolder()).constData(), &home) != 0
        || ::stat(QFile::encodeName(other.path()).constData(), &there) != 0 || home.st_dev == there.st_dev) {
        GTEST_SKIP() << "no second file system";
    }
    harness.session.outputFolder = QUrl::fromLocalFile(other.path());
    const QString landing = failNavigation(harness);
    // Logic starts writing just before the ten minutes are up, and goes on after.
    harness.world.logic.configure([](qv::SimLogicKnobs &knobs) {
        knobs.bounce.renderDelay = std::chrono::seconds(600);
        knobs.bounce.renderChunks = 40;
        knobs.bounce.renderChunkInterval = std::chrono::milliseconds(200);
    });
    const qv::OrchestratorSnapshot batch = harness.runBatch(kDrums);

    EXPECT_EQ(BatchHarness::statuses(batch), QStringList{"failed: File not detected: check your destination folder"});
    EXPECT_EQ(harness.states(), QStringList({"preflight", "soling", "triggeringBounce", "awaitingDialog", "confirmingDialog",
                                             "awaitingFile", "unsoling", "idle"}));
    EXPECT_EQ(qv::test::fileNames(other.path()), QStringList()) << "no copy cut short in the output folder";
    const QStringList growing = qv::test::fileNames(landing);
    ASSERT_EQ(growing.size(), 1);
    EXPECT_TRUE(harness.logs.contains(QStringLiteral("[Bounce] WARNING: '") + growing[0]
                                      + QStringLiteral("' still growing, not copied to another file system -- left at '")
                                      + QDir(landing).filePath(growing[0]) + QStringLiteral("'")));
    EXPECT_TRUE(harness.logs.contains(QStringLiteral("[Bounce] CAUGHT ERROR 'Drums': fileTimeout")));
    harness.world.clock.sleepFor(std::chrono::seconds(10));
    EXPECT_EQ(harness.scenario.tonesIn(QDir(landing).filePath(growing[0])), harness.scenario.tonesOf({"Kick", "Snare"}))
        << "Logic finishes the file where it is";
    const qv::test::SentTelemetry sent = harness.sentTelemetry();
    EXPECT_EQ(sent.errorReportCodes, QStringList{"File not detected: check your destination folder"});
}

TEST(BatchFiles, EveryJobKeepsAFileOfItsOwnWhateverTheTemplateMakesOfItsName)
{
    const QList<qv::StemGroup> sameName =
        BatchHarness::groups({{"New Group", {"Kick", "Snare"}}, {"New Group", {"Lead Vox"}}, {"new group", {"Bass DI"}}});
    const struct {
        const char *name;
        QString fileNameTemplate;
        QList<qv::StemGroup> groups;
        // Files in the output folder before the first batch.
        QMap<QString, QByteArray> before;
        int batches;
        // Of each batch: each job's status and file name.
        QStringList statuses;
        QStringList fileNames;
    } cases[] = {
        {"groups of one name, and one that differs only in case", QStringLiteral("{Stem}_{Date}"), sameName,
         {{QStringLiteral("New Group_20260314 2.wav"), "a file from before the batch"}},
         1,
         {"done", "done", "done"},
         {"New Group_20260314.wav", "New Group_20260314 2.wav", "new group_20260314 3.wav"}},
        {"a template without version or date run twice: the second batch replaces the first's files",
         QStringLiteral("{Stem}"), BatchHarness::groups({{"Drums", {"Kick", "Snare"}}, {"Bass", {"Bass DI"}}}),
         {{QStringLiteral("Keys.wav"), "another stem"}},
         2,
         {"done", "done"},
         {"Drums.wav", "Bass.wav"}},
        {"a template that ends in the format's extension", QStringLiteral("{Stem}.wav"),
         BatchHarness::groups(
             {{"Drums", {"Kick", "Snare"}}, {"Bass", {"Bass DI"}}, {"bass", {"Piano"}}, {"Vox.wav", {"Lead Vox"}}}),
         {{QStringLiteral("Drums.wav.wav"), "not a stem of this batch"}},
         1,
         {"done", "done", "done", "done"},
         {"Drums.wav", "Bass.wav", "bass 2.wav", "Vox.wav.wav"}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        BatchHarness harness;
        harness.session.fileNameTemplate = testCase.fileNameTemplate;
        const QDir output(harness.outputFolder());
        for (auto file = testCase.before.cbegin(); file != testCase.before.cend(); ++file) {
            writeFile(output.filePath(file.key()), file.value());
        }
        for (int run = 0; run < testCase.batches; ++run) {
            const qv::OrchestratorSnapshot batch = harness.runBatch(testCase.groups);
            EXPECT_EQ(BatchHarness::statuses(batch), testCase.statuses);
            for (qsizetype index = 0; index < batch.queue.size(); ++index) {
                const qv::BounceJob &job = batch.queue[index];
                EXPECT_EQ(job.resolvedFileName, testCase.fileNames.value(index));
                EXPECT_EQ(harness.scenario.tonesIn(output.filePath(testCase.fileNames.value(index))),
                          harness.scenario.tonesOf(job.stemGroup.trackNames))
                    << job.stemGroup.name.toStdString();
            }
        }
        QStringList onDisk = testCase.fileNames + testCase.before.keys();
        onDisk.removeDuplicates();
        onDisk.sort();
        EXPECT_EQ(harness.outputFiles(), onDisk);
        for (auto file = testCase.before.cbegin(); file != testCase.before.cend(); ++file) {
            if (!testCase.fileNames.contains(file.key())) {
                EXPECT_EQ(readFile(output.filePath(file.key())), file.value()) << file.key().toStdString();
            }
        }
    }
}
