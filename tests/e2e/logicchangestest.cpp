#include "platform/sim/simbounce.h"
#include "platform/sim/simtracklist.h"
#include "support/batchharness.h"
#include "support/tonespectrum.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include <gtest/gtest.h>

using qv::OrchestratorState;
using qv::test::BatchHarness;

namespace {

using namespace std::chrono_literals;

// Quits Logic as soon as the bounce under way has written part of its file.
void quitWhileWriting(BatchHarness &harness, std::size_t rendersBefore)
{
    const std::vector<qv::SimRender> renders = harness.world.logic.bounce().renders();
    if (renders.size() > rendersBefore && QFileInfo(renders[rendersBefore].path).size() > 0) {
        harness.world.logic.quit();
        return;
    }
    harness.world.clock.scheduleAfter(50ms, [&harness, rendersBefore] { quitWhileWriting(harness, rendersBefore); });
}

} // namespace

TEST(LogicChanges, LogicQuittingMidBatchFailsTheBounceItCutShortAndEveryJobAfterIt)
{
    const QString cutShortName = QStringLiteral("Midnight Drive_Bass_02-04_20260314_v001 (incomplete).wav");
    const struct {
        const char *name;
        std::function<void(BatchHarness &)> arm;
        // The cut-short file, if Logic wrote a part of it.
        QString partial;
    } cases[] = {
        {"after writing part of the file",
         [](BatchHarness &harness) {
             harness.on(OrchestratorState::confirmingDialog, QStringLiteral("Bass"),
                        [&harness] { quitWhileWriting(harness, 1); });
         },
         cutShortName},
        {"before the first byte",
         [](BatchHarness &harness) {
             harness.on(OrchestratorState::soling, QStringLiteral("Bass"), [&harness] {
                 harness.world.logic.configure(
                     [](qv::SimLogicKnobs &knobs) { knobs.bounce.renderDelay = std::chrono::minutes(5); });
             });
             harness.on(OrchestratorState::awaitingFile, QStringLiteral("Bass"), [&harness] {
                 harness.world.clock.scheduleAfter(10s, [&harness] { harness.world.logic.quit(); });
             });
         },
         QString()},
    };
    const QList<qv::StemGroup> groups =
        BatchHarness::groups({{"Drums", {"Kick", "Snare"}}, {"Bass", {"Bass DI"}}, {"Keys", {"Piano"}}, {"Vocals", {"Lead Vox"}}});
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        BatchHarness harness;
        testCase.arm(harness);
        const qv::OrchestratorSnapshot batch = harness.runBatch(groups);

        const QDir output(harness.outputFolder());
        const QString cutShort = output.filePath(testCase.partial);
        const QString bassStatus = testCase.partial.isEmpty()
            ? QStringLiteral("failed: E007")
            : QStringLiteral("failed: Saved to ") + cutShort + QStringLiteral(" because Logic Pro quit while bouncing.");
        EXPECT_EQ(BatchHarness::statuses(batch), QStringList({"done", bassStatus, "failed: E007", "failed: E007"}));
        EXPECT_EQ(harness.states(), QStringList{"preflight"} + BatchHarness::jobStates()
                                        + QStringList({"soling", "triggeringBounce", "awaitingDialog", "confirmingDialog",
                                                       "awaitingFile", "unsoling", "soling", "soling", "idle"}));
        EXPECT_TRUE(harness.logs.contains(
            QStringLiteral("[Bounce] CAUGHT ERROR 'Bass': appleScriptFailed(\"Logic Pro quit before the bounce was finished\")")));
        EXPECT_TRUE(harness.logs.contains(
            QStringLiteral("[Bounce] CAUGHT ERROR 'Keys': appleScriptFailed(\"Logic Pro not running\")")));
        EXPECT_FALSE(batch.queue[1].outputURL) << "the cut-short file is not recorded as the stem";
        const QString drums = output.filePath(*batch.queue[0].resolvedFileName);
        EXPECT_EQ(harness.scenario.tonesIn(drums), harness.scenario.tonesOf({"Kick", "Snare"}));
        QStringList files{*batch.queue[0].resolvedFileName};
        if (testCase.partial.isEmpty()) {
            // Within one poll of the quit, not at the end of the ten minutes.
            ASSERT_TRUE(batch.queue[1].startedAt);
            EXPECT_LT(batch.queue[1].startedAt->secsTo(harness.world.clock.wallNow()), 60);
            EXPECT_TRUE(harness.logs.contains(QStringLiteral("[Bounce] Logic Pro quit while bouncing — no file written")));
        } else {
            files.append(testCase.partial);
            const auto whole = qv::test::ToneSpectrum::read(drums);
            const auto part = qv::test::ToneSpectrum::read(cutShort);
            ASSERT_TRUE(whole && part);
            EXPECT_LT(part->frames(), whole->frames());
            EXPECT_TRUE(harness.logs.contains(QStringLiteral("[Bounce] Logic Pro quit while bouncing — cut-short file renamed to '")
                                              + cutShort + QStringLiteral("'")));
        }
        files.sort();
        EXPECT_EQ(harness.outputFiles(), files) << "nothing else written, nothing under the stem's own name";

        const qv::test::SentTelemetry sent = harness.sentTelemetry();
        EXPECT_EQ(sent.eventNames(), QStringList({"bounce_completed", "error_occurred", "error_occurred", "error_occurred",
                                                  "batch_bounce_completed"}));
        EXPECT_EQ(sent.errorReportCodes, QStringList(3, QStringLiteral("E007")));
    }
}

TEST(LogicChanges, ElementsLogicBuildsAnewAreFoundAgainAndEveryStemHoldsItsGroup)
{
    const struct {
        const char *name;
        std::function<void(BatchHarness &)> arm;
    } cases[] = {
        {"the Tracks window rebuilt while the first stem is soloed",
         [](BatchHarness &harness) {
             harness.on(OrchestratorState::unsoling, QStringLiteral("Drums"),
                        [&harness] { harness.world.logic.rebuildTracksWindow(); });
         }},
        {"the bounce dialog replaced by one of the same title once it was found",
         [](BatchHarness &harness) {
             harness.on(OrchestratorState::confirmingDialog, QStringLiteral("Bass"),
                        [&harness] { harness.world.logic.bounce().replaceDialog(); });
         }},
    };
    const QList<qv::StemGroup> groups =
        BatchHarness::groups({{"Drums", {"Kick", "Snare"}}, {"Bass", {"Bass DI"}}, {"Keys", {"Piano"}}});
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        BatchHarness harness;
        testCase.arm(harness);
        const qv::OrchestratorSnapshot batch = harness.runBatch(groups);

        EXPECT_EQ(BatchHarness::statuses(batch), QStringList(3, QStringLiteral("done")));
        EXPECT_EQ(harness.states(), BatchHarness::batchStates(3));
        for (const qv::BounceJob &job : batch.queue) {
            ASSERT_TRUE(job.resolvedFileName);
            EXPECT_EQ(harness.scenario.tonesIn(QDir(harness.outputFolder()).filePath(*job.resolvedFileName)),
                      harness.scenario.tonesOf(job.stemGroup.trackNames))
                << job.stemGroup.name.toStdString();
        }
        EXPECT_TRUE(harness.world.logic.trackList()->soloedTracks().isEmpty());
    }
}

TEST(LogicChanges, AMatrixRefreshBetweenBatchesFollowsARenamedBounceMenuAndDialog)
{
    BatchHarness harness;
    const QList<qv::StemGroup> drums = BatchHarness::groups({{"Drums", {"Kick", "Snare"}}});
    EXPECT_EQ(BatchHarness::statuses(harness.runBatch(drums)), QStringList{"done"});

    // A Logic update renames the menu item and the dialog, quotation marks and a backslash included.
    const QStringList menuPath{QStringLiteral("File"), QStringLiteral("Bounce \"All\""),
                               QStringLiteral("Project or Section \"Final\" \\ …")};
    const QString dialogTitle = QStringLiteral("Bounce \"Mix\"");
    harness.world.logic.quit();
    harness.world.logic.configure([&](qv::SimLogicKnobs &knobs) {
        knobs.bounce.menuPath = menuPath;
        knobs.bounce.dialogTitle = dialogTitle + QStringLiteral(" – Output 1-2");
    });
    harness.world.logic.launch();
    const QList<qv::StemGroup> bass = BatchHarness::groups({{"Bass", {"Bass DI"}}});
    EXPECT_EQ(BatchHarness::statuses(harness.runBatch(bass)), QStringList{"failed: E007"})
        << "the matrix in force still names the old menu item";
    EXPECT_TRUE(harness.logs.contains(QStringLiteral("[Bounce] CAUGHT ERROR 'Bass': menuItemNotFound")));

    harness.adoptMatrix([&](QJsonObject &entry) {
        QJsonObject automation = entry.value(QStringLiteral("automation")).toObject();
        QJsonObject script = automation.value(QStringLiteral("appleScript")).toObject();
        script.insert(QStringLiteral("bounceMenuPath"), QJsonArray::fromStringList(menuPath));
        QJsonObject ui = automation.value(QStringLiteral("accessibilityUI")).toObject();
        ui.insert(QStringLiteral("bounceDialogTitle"), dialogTitle);
        automation.insert(QStringLiteral("appleScript"), script);
        automation.insert(QStringLiteral("accessibilityUI"), ui);
        entry.insert(QStringLiteral("automation"), automation);
    });
    const qv::OrchestratorSnapshot batch = harness.runBatch(bass);

    EXPECT_EQ(BatchHarness::statuses(batch), QStringList{"done"});
    EXPECT_TRUE(harness.logs.contains(
        QStringLiteral("[Bounce] triggering bounce menu: [\"File\", \"Bounce \"All\"\", \"Project or Section \"Final\" \\ …\"]")));
    EXPECT_TRUE(harness.logs.contains(QStringLiteral("[Bounce] awaiting dialog 'Bounce \"Mix\"' timeout=20.0s")));
    const QString file = QDir(harness.outputFolder()).filePath(*batch.queue[0].resolvedFileName);
    EXPECT_EQ(harness.scenario.tonesIn(file), harness.scenario.tonesOf({"Bass DI"}));
    EXPECT_EQ(harness.world.logic.trackList()->soloedTracks(), QStringList());
    EXPECT_EQ(harness.states(), BatchHarness::batchStates(1)
                                    + QStringList({"preflight", "soling", "triggeringBounce", "unsoling", "idle"})
                                    + BatchHarness::batchStates(1));
    const qv::test::SentTelemetry sent = harness.sentTelemetry();
    EXPECT_EQ(sent.eventNames(), QStringList({"bounce_completed", "batch_bounce_completed", "error_occurred",
                                              "batch_bounce_completed", "bounce_completed", "batch_bounce_completed"}));
    EXPECT_EQ(sent.errorReportCodes, QStringList{"E007"});
}
