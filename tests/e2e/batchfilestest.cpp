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

TEST(BatchFiles, ARealTimeBounceStillWritingAtTheDeadlineIsAwaitedToItsEndAndRecordedDone)
{
    QTemporaryDir other(QStringLiteral("/dev/shm/quaverlay-e2e-XXXXXX"));
    const struct {
        const char *name;
        // The output folder, else the scenario's.
        QString outputFolder;
        bool navigationFails;
    } cases[] = {
        {"written into the output folder", QString(), false},
        {"written elsewhere and copied to another file system", other.path(), true},
    };
    const QList<qv::StemGroup> groups = BatchHarness::groups({{"Drums", {"Kick", "Snare"}}, {"Bass", {"Bass DI"}}});
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        BatchHarness harness;
        struct stat home {};
        struct stat there {};
        if (testCase.navigationFails
            && (!other.isValid() || ::stat(QFile::encodeName(harness.outputFolder()).constData(), &home) != 0
                || ::stat(QFile::encodeName(other.path()).constData(), &there) != 0 || home.st_dev == there.st_dev)) {
            continue;
        }
        const QString output = testCase.outputFolder.isEmpty() ? harness.outputFolder() : testCase.outputFolder;
        harness.session.outputFolder = QUrl::fromLocalFile(output);
        if (testCase.navigationFails) {
            failNavigation(harness);
        }
        // A long real-time bounce, still written when the ten minutes are up; then a usual one.
        harness.on(OrchestratorState::soling, QStringLiteral("Drums"), [&] {
            harness.world.logic.configure([](qv::SimLogicKnobs &knobs) {
                knobs.bounce.renderDelay = std::chrono::seconds(590);
                knobs.bounce.renderSeconds = 12;
                knobs.bounce.renderChunks = 150;
                knobs.bounce.renderChunkInterval = std::chrono::milliseconds(200);
            });
        });
        harness.on(OrchestratorState::soling, QStringLiteral("Bass"), [&] {
            harness.world.logic.configure([](qv::SimLogicKnobs &knobs) {
                const qv::SimBounceKnobs usual;
                knobs.bounce.renderDelay = usual.renderDelay;
                knobs.bounce.renderSeconds = usual.renderSeconds;
                knobs.bounce.renderChunks = usual.renderChunks;
                knobs.bounce.renderChunkInterval = usual.renderChunkInterval;
            });
        });
        const qv::OrchestratorSnapshot batch = harness.runBatch(groups);

        EXPECT_EQ(BatchHarness::statuses(batch), QStringList({"done", "done"}));
        EXPECT_EQ(harness.states(), BatchHarness::batchStates(2));
        ASSERT_TRUE(batch.queue[0].startedAt && batch.queue[0].completedAt);
        EXPECT_GT(batch.queue[0].startedAt->secsTo(*batch.queue[0].completedAt), 615);
        for (const qv::BounceJob &job : batch.queue) {
            const QString path = QDir(output).filePath(*job.resolvedFileName);
            const auto spectrum = qv::test::ToneSpectrum::read(path);
            ASSERT_TRUE(spectrum);
            const int seconds = job.stemGroup.name == QStringLiteral("Drums") ? 12 : 2;
            EXPECT_EQ(spectrum->frames(), std::size_t(seconds * spectrum->sampleRate())) << "the whole length";
            EXPECT_EQ(harness.scenario.tonesIn(path), harness.scenario.tonesOf(job.stemGroup.trackNames));
        }
        const QStringList log = harness.logs.messages();
        // Whole lines.
        const auto growing =
            log.indexOf(QRegularExpression(QStringLiteral("\\[FIND\\] '.*Drums.*' still growing at the deadline.*")));
        const auto stabilized = log.indexOf(QRegularExpression(QStringLiteral("\\[Bounce\\] file stabilized: '.*Drums.*")));
        EXPECT_GE(growing, 0);
        EXPECT_GT(stabilized, growing) << "placed only once Logic has finished it";
        const qv::test::SentTelemetry sent = harness.sentTelemetry();
        EXPECT_EQ(sent.eventNames(), QStringList({"bounce_completed", "bounce_completed", "batch_bounce_completed"}));
        EXPECT_EQ(sent.errorReportCodes, QStringList());
    }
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
        // Of each batch: each job's status and file name (empty: none).
        QStringList statuses;
        QStringList fileNames;
        // A line the job pipeline logs, if any.
        QString logLine = QString();
    } cases[] = {
        {"a name longer than a file system holds fails before Logic is asked, and the batch goes on",
         QStringLiteral("{Stem}"),
         BatchHarness::groups({{"Drums", {"Kick", "Snare"}}, {QString(300, QLatin1Char('L')), {"Piano"}}, {"Bass", {"Bass DI"}}}),
         {},
         1,
         {"done",
          "failed: The file name for this stem is longer than the 255 bytes a file name can hold. Shorten the group "
          "name or the file naming.",
          "done"},
         {"Drums.wav", "", "Bass.wav"},
         QStringLiteral("[Bounce] file name '") + QString(300, QLatin1Char('L'))
             + QStringLiteral(".wav' is 304 bytes; a file name holds at most 255")},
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
        {"no artist for a template with one and a version: the earlier take is counted, not replaced",
         QStringLiteral("{Artist}_{Stem}_v{Version}"), BatchHarness::groups({{"Drums", {"Kick", "Snare"}}, {"Bass", {"Bass DI"}}}),
         {{QStringLiteral("Drums_v001.wav"), "an earlier take"}},
         1,
         {"done", "done"},
         {"Drums_v002.wav", "Bass_v002.wav"}},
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
            const QDateTime start = harness.world.clock.wallNow();
            const qv::OrchestratorSnapshot batch = harness.runBatch(testCase.groups);
            EXPECT_LT(start.secsTo(harness.world.clock.wallNow()), 60) << "no job waited for a file in vain";
            EXPECT_EQ(BatchHarness::statuses(batch), testCase.statuses);
            for (qsizetype index = 0; index < batch.queue.size(); ++index) {
                const qv::BounceJob &job = batch.queue[index];
                const QString fileName = testCase.fileNames.value(index);
                if (fileName.isEmpty()) {
                    EXPECT_FALSE(job.resolvedFileName);
                    continue;
                }
                EXPECT_EQ(job.resolvedFileName, fileName);
                EXPECT_EQ(harness.scenario.tonesIn(output.filePath(fileName)),
                          harness.scenario.tonesOf(job.stemGroup.trackNames))
                    << job.stemGroup.name.toStdString();
            }
        }
        if (!testCase.logLine.isEmpty()) {
            EXPECT_TRUE(harness.logs.contains(testCase.logLine));
        }
        QStringList onDisk = testCase.fileNames + testCase.before.keys();
        onDisk.removeAll(QString());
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

TEST(BatchFiles, EachBatchIntoOneFolderTakesANewVersionWhenTheProjectsNameHoldsOne)
{
    qv::SimProject project = qv::SimProject::demo();
    project.name = QStringLiteral("Mix_v1");
    BatchHarness harness(project);
    const QList<qv::StemGroup> groups =
        BatchHarness::groups({{"Drums", {"Kick", "Snare"}}, {"Vox_v2", {"Lead Vox"}}});
    const QDir output(harness.outputFolder());

    QStringList written;
    for (int version = 1; version <= 3; ++version) {
        SCOPED_TRACE(version);
        const qv::OrchestratorSnapshot batch = harness.runBatch(groups);
        EXPECT_EQ(BatchHarness::statuses(batch), QStringList({"done", "done"}));
        for (qsizetype index = 0; index < batch.queue.size(); ++index) {
            const QString name = QStringLiteral("Mix_v1_%1_%2-02_20260314_v%3.wav")
                                     .arg(groups[index].name)
                                     .arg(index + 1, 2, 10, QLatin1Char('0'))
                                     .arg(version, 3, 10, QLatin1Char('0'));
            EXPECT_EQ(batch.queue[index].resolvedFileName, name);
            written.append(name);
        }
    }
    written.sort();
    EXPECT_EQ(harness.outputFiles(), written);
    for (const QString &name : written) {
        const qsizetype group = name.contains(QStringLiteral("Drums")) ? 0 : 1;
        EXPECT_EQ(harness.scenario.tonesIn(output.filePath(name)), harness.scenario.tonesOf(groups[group].trackNames))
            << name.toStdString();
    }
}

// In "{Custom:{Version}}" the version only picks a field, so a group named
// "A" is written "A" at every version, while "{Version}" is written "001",
// "002"... A later batch takes a new version for the name that shows it and
// keeps the earlier "A.wav": the new one stays under the name Logic saved it
// with, and its row says where.
TEST(BatchFiles, ANameNoVersionCanFreeKeepsTheEarlierFile)
{
    BatchHarness harness;
    harness.session.fileNameTemplate = QStringLiteral("{Stem}{Custom:{Version}}");
    const QList<qv::StemGroup> groups =
        BatchHarness::groups({{"A", {"Kick", "Snare"}}, {"{Version}", {"Bass DI"}}});
    const QDir output(harness.outputFolder());
    EXPECT_EQ(BatchHarness::statuses(harness.runBatch(groups)), QStringList({"done", "done"}));
    const QByteArray earlier = QByteArrayLiteral("the first batch's A");
    writeFile(output.filePath(QStringLiteral("A.wav")), earlier);

    const qv::OrchestratorSnapshot batch = harness.runBatch(groups);

    const QStringList statuses = BatchHarness::statuses(batch);
    ASSERT_EQ(statuses.size(), 2);
    const QString saved = batch.queue[0].outputURL.value_or(QUrl()).toLocalFile();
    EXPECT_EQ(statuses[0], QStringLiteral("failed: Saved to ") + saved
                               + QStringLiteral(" because a file with that name is already in your output folder."));
    EXPECT_EQ(QFileInfo(saved).dir(), output);
    EXPECT_EQ(harness.scenario.tonesIn(saved), harness.scenario.tonesOf({"Kick", "Snare"}));
    EXPECT_EQ(readFile(output.filePath(QStringLiteral("A.wav"))), earlier) << "nothing overwritten";
    EXPECT_EQ(statuses[1], QStringLiteral("done"));
    EXPECT_EQ(batch.queue[1].resolvedFileName, QStringLiteral("002.wav"));
    EXPECT_EQ(harness.outputFiles().size(), 4) << harness.outputFiles().join(QLatin1Char(' ')).toStdString();
}
