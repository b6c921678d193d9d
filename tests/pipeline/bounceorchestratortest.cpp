#include "platform/sim/simtracklist.h"
#include "platform/strandexecutor.h"
#include "support/batchharness.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <future>
#include <mutex>

using qv::BounceOrchestrator;
using qv::OrchestratorState;
using qv::test::BatchHarness;

namespace {

const QList<qv::StemGroup> kTwo = BatchHarness::groups({{"Drums", {"Kick", "Snare"}}, {"Bass", {"Bass DI"}}});

QUuid jobId(BatchHarness &harness, qsizetype index)
{
    return harness.orchestrator().snapshot().queue.at(index).id;
}

void setMenuPath(BatchHarness &harness, const QStringList &path)
{
    harness.adoptMatrix([&](QJsonObject &entry) {
        QJsonObject automation = entry.value(QStringLiteral("automation")).toObject();
        QJsonObject script = automation.value(QStringLiteral("appleScript")).toObject();
        script.insert(QStringLiteral("bounceMenuPath"), QJsonArray::fromStringList(path));
        automation.insert(QStringLiteral("appleScript"), script);
        entry.insert(QStringLiteral("automation"), automation);
    });
}

void refuseScripts(BatchHarness &harness, const std::function<void(qv::SimKnobs &)> &refusal)
{
    harness.world.mac.configure(refusal);
}

} // namespace

TEST(BounceOrchestrator, ConfirmLabelsAreTheLanguagesOwnElseEnglishElseOkAndBounce)
{
    const QMap<QString, QStringList> labels{{"en", {"OK", "Bounce"}}, {"de", {"OK", "Bouncen"}}, {"ja", {}}};
    const QMap<QString, QStringList> withoutEnglish{{"de", {"OK", "Bouncen"}}};
    const struct {
        QMap<QString, QStringList> labels;
        QString language;
        QStringList expected;
    } cases[] = {
        {labels, "de", {"OK", "Bouncen"}},
        {labels, "fr", {"OK", "Bounce"}},
        {labels, "", {"OK", "Bounce"}},
        {labels, "ja", {}},
        {withoutEnglish, "fr", {"OK", "Bounce"}},
        {{}, "de", {"OK", "Bounce"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(BounceOrchestrator::confirmLabels(c.labels, c.language), c.expected) << c.language.toStdString();
    }
}

TEST(BounceOrchestrator, TheDialogIsConfirmedWithTheLabelsOfTheLocalesLanguage)
{
    BatchHarness harness;
    harness.world.mac.configure([](qv::SimKnobs &knobs) { knobs.languageCode = QStringLiteral("de"); });
    harness.world.logic.configure([](qv::SimLogicKnobs &knobs) { knobs.bounce.dialogConfirmLabel = QStringLiteral("Bouncen"); });
    EXPECT_EQ(BatchHarness::statuses(harness.runBatch(kTwo)), QStringList({"done", "done"}));
    EXPECT_EQ(harness.logs.messages().filter(QStringLiteral("[Bounce] trying confirm labels [\"OK\", \"Bouncen\"] in dialog")).size(), 2);
}

TEST(BounceOrchestrator, AGroupWithoutTracksIsSkippedWithoutTouchingLogic)
{
    BatchHarness harness;
    const QList<qv::StemGroup> groups = BatchHarness::groups({{"Empty", {}}, {"Bass", {"Bass DI"}}});
    const QList<qv::BounceJob> jobs = harness.prepareBatch(groups);
    quint64 scriptsBefore = 0;
    harness.on(OrchestratorState::soling, QStringLiteral("Bass"), [&] { scriptsBefore = harness.world.mac.counters().scriptsRun; });
    const quint64 scriptsAtStart = harness.world.mac.counters().scriptsRun;
    harness.orchestrator().runBatch(jobs).get();
    const qv::OrchestratorSnapshot batch = harness.orchestrator().snapshot();

    EXPECT_EQ(BatchHarness::statuses(batch), QStringList({"skipped", "done"}));
    EXPECT_EQ(batch.queue[0].skipReason, QStringLiteral("No tracks assigned"));
    EXPECT_EQ(harness.states(), BatchHarness::batchStates(1));
    EXPECT_TRUE(harness.logs.contains(QStringLiteral("[Bounce] SKIP 'Empty' — 0 tracks assigned, would bounce full project")));
    EXPECT_FALSE(harness.logs.contains(QStringLiteral("[Bounce] === START 'Empty' (job 0) ===")));
    EXPECT_EQ(scriptsBefore, scriptsAtStart) << "no script for the empty group (the calibration sends none either)";
    const qv::test::SentTelemetry sent = harness.sentTelemetry();
    EXPECT_EQ(sent.eventNames(), QStringList({"bounce_completed", "batch_bounce_completed"}));
}

TEST(BounceOrchestrator, AnEmptyBatchCalibratesAndSendsAnEventOfNothing)
{
    BatchHarness harness;
    harness.runBatch({});
    EXPECT_EQ(harness.states(), QStringList({"preflight", "idle"}));
    EXPECT_TRUE(harness.logs.contains(QStringLiteral("[Timing] Logic AX median 4 ms, slowness factor 1.00")));
    const qv::test::SentTelemetry sent = harness.sentTelemetry();
    ASSERT_EQ(sent.eventNames(), QStringList{"batch_bounce_completed"});
    const QJsonObject summary = sent.events[0].properties;
    EXPECT_EQ(summary.value(QStringLiteral("total_stems")).toInt(), 0);
    EXPECT_EQ(summary.value(QStringLiteral("succeeded_stems")).toInt(), 0);
    EXPECT_EQ(summary.value(QStringLiteral("total_duration")).toDouble(), 0.0);
}

TEST(BounceOrchestrator, ATransportCheckThatFailsCountsAsNotPlaying)
{
    BatchHarness harness;
    harness.on(OrchestratorState::soling, QStringLiteral("Drums"), [&] {
        refuseScripts(harness, [](qv::SimKnobs &knobs) {
            knobs.automationRefusals.insert(QStringLiteral("Logic Pro"), {-1743, QStringLiteral("Not authorized")});
        });
    });
    EXPECT_EQ(BatchHarness::statuses(harness.runBatch(kTwo)), QStringList({"done", "done"}));
    EXPECT_EQ(harness.logs.messages()
                  .filter(QStringLiteral("[Bounce] transport result: '<nil — Logic 12.2 threw, assuming not playing>'"))
                  .size(),
              2);
}

TEST(BounceOrchestrator, AMenuClickThatFailsWithoutARefusalOrClicksNothingFailsTheJobAfterClearingItsSolos)
{
    const struct {
        const char *name;
        std::function<void(BatchHarness &)> arrange;
        QString failure;
        QString status;
        QStringList states;
    } cases[] = {
        {"another script error",
         [](BatchHarness &harness) {
             harness.on(OrchestratorState::soling, QStringLiteral("Drums"), [&harness] {
                 refuseScripts(harness, [](qv::SimKnobs &knobs) {
                     knobs.guiScriptingRefusal = qv::SimScriptRefusal{-1719, QStringLiteral("Access for assistive devices is disabled.")};
                 });
             });
         },
         QStringLiteral("menuItemNotFound"),
         QStringLiteral("failed: E007"),
         {"soling", "triggeringBounce", "unsoling"}},
        {"a path of one title, which clicks nothing",
         [](BatchHarness &harness) { setMenuPath(harness, {QStringLiteral("File")}); },
         QStringLiteral("dialogTimeout"),
         QStringLiteral("failed: E009"),
         {"soling", "triggeringBounce", "awaitingDialog", "unsoling"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BatchHarness harness;
        c.arrange(harness);
        const qv::OrchestratorSnapshot batch = harness.runBatch(BatchHarness::groups({{"Drums", {"Kick", "Snare"}}}));
        EXPECT_EQ(BatchHarness::statuses(batch), QStringList{c.status});
        EXPECT_FALSE(batch.queueError);
        EXPECT_FALSE(batch.isCancelled);
        EXPECT_EQ(harness.states(), QStringList{"preflight"} + c.states << "idle");
        EXPECT_TRUE(harness.logs.contains(QStringLiteral("[Bounce] CAUGHT ERROR 'Drums': ") + c.failure));
        EXPECT_EQ(harness.world.logic.trackList()->soloedTracks(), QStringList());
    }
}

TEST(BounceOrchestrator, CancellingTheRunFailsTheJobsAtTheirWaitsWithoutStoppingTheBatch)
{
    BatchHarness harness;
    harness.on(OrchestratorState::soling, QStringLiteral("Drums"), [&] { harness.orchestrator().cancelRun(); });
    const qv::OrchestratorSnapshot batch = harness.runBatch(kTwo);

    EXPECT_EQ(BatchHarness::statuses(batch), QStringList({"failed: E007", "failed: E007"}));
    EXPECT_FALSE(batch.isCancelled) << "cancelling is no stop request";
    EXPECT_EQ(harness.states(), QStringList({"preflight", "soling", "unsoling", "soling", "unsoling", "idle"}));
    EXPECT_EQ(harness.logs.messages().filter(QStringLiteral("[Bounce] CAUGHT ERROR 'Drums': CancellationError()")).size(), 1);
    EXPECT_EQ(harness.world.logic.trackList()->soloedTracks(), QStringList()) << "cleared after the cancelled wait";
    EXPECT_EQ(harness.outputFiles(), QStringList());

    // The next batch runs under a fresh cancellation.
    EXPECT_EQ(BatchHarness::statuses(harness.runBatch(kTwo)), QStringList({"done", "done"}));
    const qv::test::SentTelemetry sent = harness.sentTelemetry();
    EXPECT_EQ(sent.errorReportCodes, QStringList({"E007", "E007"}));
}

TEST(BounceOrchestrator, AbandoningStopsAndCancelsTogetherSoTheBatchEndsAfterTheJobUnderWay)
{
    BatchHarness harness;
    harness.on(OrchestratorState::soling, QStringLiteral("Drums"), [&] { harness.orchestrator().abandon(); });
    const qv::OrchestratorSnapshot batch = harness.runBatch(kTwo);

    EXPECT_EQ(BatchHarness::statuses(batch), QStringList({"failed: E007", "skipped"}));
    EXPECT_EQ(harness.states(), QStringList({"preflight", "soling", "unsoling", "idle"}));
    EXPECT_EQ(harness.world.logic.trackList()->soloedTracks(), QStringList());
}

TEST(BounceOrchestrator, ARefusedPermissionInARetrySetsTheQueueErrorButNoStopRequest)
{
    BatchHarness harness;
    const auto refuse = [&] {
        refuseScripts(harness, [](qv::SimKnobs &knobs) {
            knobs.guiScriptingRefusal = qv::SimScriptRefusal{-1743, QStringLiteral("Not authorized to send Apple events to System Events.")};
        });
    };
    harness.on(OrchestratorState::soling, QStringLiteral("Drums"), refuse);
    ASSERT_EQ(BatchHarness::statuses(harness.runBatch(kTwo)).value(1), QStringLiteral("skipped"));

    const qv::OrchestratorSnapshot retried = harness.retry(jobId(harness, 0));
    EXPECT_EQ(BatchHarness::statuses(retried).value(0),
              QStringLiteral("failed: E007: Enable System Events in System Settings > Privacy & Security > Accessibility"));
    EXPECT_EQ(retried.queueError, qv::BounceError(qv::BounceError::Kind::systemEventsAccessibilityDenied));
    EXPECT_FALSE(retried.isCancelled);
}

TEST(BounceOrchestrator, StopSkipSnapshotAndSubscribeActAtOnceWhileAJobWaitsAndARetryWaitsItsTurn)
{
    qv::StrandExecutor worker;
    BatchHarness harness(qv::SimProject::demo(), &worker);
    const QList<qv::StemGroup> groups =
        BatchHarness::groups({{"Drums", {"Kick"}}, {"Bass", {"Bass DI"}}, {"Keys", {"Piano"}}, {"Vocals", {"Lead Vox"}}});
    harness.on(OrchestratorState::soling, QStringLiteral("Drums"), [&] {
        harness.world.logic.configure([](qv::SimLogicKnobs &knobs) { knobs.bounce.dialogAppears = false; });
    });
    std::promise<void> reached;
    std::promise<void> release;
    harness.on(OrchestratorState::soling, QStringLiteral("Bass"), [&] {
        harness.world.logic.configure([](qv::SimLogicKnobs &knobs) { knobs.bounce.dialogAppears = true; });
    });
    harness.on(OrchestratorState::awaitingFile, QStringLiteral("Bass"), [&] {
        reached.set_value();
        release.get_future().wait();
    });
    const QList<qv::BounceJob> jobs = harness.prepareBatch(groups);
    std::future<void> batch = harness.orchestrator().runBatch(jobs);
    if (reached.get_future().wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        release.set_value();
        FAIL() << "the batch never reached the second job's file wait";
    }

    // The worker is held inside the second job; none of these may wait for it.
    const qv::OrchestratorSnapshot during = harness.orchestrator().snapshot();
    EXPECT_EQ(during.state, OrchestratorState::awaitingFile);
    ASSERT_TRUE(during.currentJob);
    EXPECT_EQ(during.currentJob->stemGroup.name, QStringLiteral("Bass"));
    EXPECT_EQ(BatchHarness::statuses(during), QStringList({"failed: E009", "bouncing", "pending", "pending"}));
    harness.orchestrator().skip(jobs[2].id);
    harness.orchestrator().stop();
    const auto late = std::make_shared<qv::test::StateRecorder>();
    harness.orchestrator().subscribe(late);
    std::future<void> retry = harness.orchestrator().retry(jobs[0].id);
    const qv::OrchestratorSnapshot after = harness.orchestrator().snapshot();
    EXPECT_EQ(BatchHarness::statuses(after), QStringList({"failed: E009", "bouncing", "skipped", "pending"}));
    EXPECT_TRUE(after.isCancelled);
    EXPECT_EQ(retry.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout) << "waits for the batch";

    release.set_value();
    batch.get();
    retry.get();
    EXPECT_EQ(BatchHarness::statuses(harness.orchestrator().snapshot()), QStringList({"done", "done", "skipped", "skipped"}));
    EXPECT_EQ(late->states(), QList<OrchestratorState>({OrchestratorState::unsoling, OrchestratorState::recordingResult,
                                                        OrchestratorState::idle, OrchestratorState::preflight,
                                                        OrchestratorState::soling, OrchestratorState::triggeringBounce,
                                                        OrchestratorState::awaitingDialog, OrchestratorState::confirmingDialog,
                                                        OrchestratorState::awaitingFile, OrchestratorState::unsoling,
                                                        OrchestratorState::recordingResult, OrchestratorState::idle}));
}

TEST(BounceOrchestrator, EachRunReportsItsEndOnTheWorkerOnceItHasEnded)
{
    qv::StrandExecutor worker;
    BatchHarness harness(qv::SimProject::demo(), &worker);
    const QList<qv::BounceJob> jobs = harness.prepareBatch(BatchHarness::groups({{"Drums", {"Kick"}}}));
    std::mutex mutex;
    QStringList ended;
    const auto onEnd = [&](const QString &run) {
        return [&, run] {
            EXPECT_TRUE(worker.runsOnCurrentThread());
            const qv::OrchestratorSnapshot snapshot = harness.orchestrator().snapshot();
            std::lock_guard lock(mutex);
            ended.append(run + QStringLiteral(": ") + BatchHarness::statuses(snapshot).join(u',') + QStringLiteral(", ")
                         + (snapshot.state == OrchestratorState::idle ? QStringLiteral("idle") : QStringLiteral("busy")));
        };
    };

    std::future<void> batch = harness.orchestrator().runBatch(jobs, onEnd(QStringLiteral("batch")));
    std::future<void> retry = harness.orchestrator().retry(QUuid::createUuid(), onEnd(QStringLiteral("retry")));
    batch.get();
    retry.get();

    std::lock_guard lock(mutex);
    EXPECT_EQ(ended, QStringList({"batch: done, idle", "retry: done, idle"}));
}
