#include "fourstems.h"
#include "platform/sim/simtracklist.h"
#include "support/batchharness.h"

#include <QDir>

#include <gtest/gtest.h>

using qv::OrchestratorState;
using qv::test::BatchHarness;
using qv::test::fourGroups;
using qv::test::stemFile;

namespace {

const QList<qv::StemGroup> kFour = fourGroups();

QUuid jobId(BatchHarness &harness, qsizetype index)
{
    return harness.orchestrator().snapshot().queue.at(index).id;
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

TEST(BatchControl, AStopDuringTheSecondJobLetsItFinishAndSkipsTheRest)
{
    BatchHarness harness;
    harness.on(OrchestratorState::awaitingFile, QStringLiteral("Bass"), [&] { harness.orchestrator().stop(); });
    const qv::OrchestratorSnapshot batch = harness.runBatch(kFour);

    EXPECT_EQ(BatchHarness::statuses(batch), QStringList({"done", "done", "skipped", "skipped"}));
    EXPECT_FALSE(batch.queue[2].skipReason);
    EXPECT_TRUE(batch.isCancelled);
    EXPECT_FALSE(batch.queueError);
    EXPECT_EQ(harness.states(), BatchHarness::batchStates(2));
    EXPECT_EQ(harness.outputFiles(), sorted({stemFile("Drums", 1), stemFile("Bass", 2)}));
    EXPECT_EQ(harness.world.logic.trackList()->soloedTracks(), QStringList());
    const qv::test::SentTelemetry sent = harness.sentTelemetry();
    EXPECT_EQ(sent.eventNames(), QStringList({"bounce_completed", "bounce_completed", "batch_bounce_completed"}));
    const QJsonObject summary = sent.batchSummary();
    EXPECT_EQ(summary.value(QStringLiteral("total_stems")).toInt(), 4);
    EXPECT_EQ(summary.value(QStringLiteral("succeeded_stems")).toInt(), 2);
}

TEST(BatchControl, SkipMarksOnlyAJobThatHasNotHadItsTurn)
{
    BatchHarness harness;
    harness.on(OrchestratorState::soling, QStringLiteral("Drums"), [&] {
        harness.orchestrator().skip(jobId(harness, 0)); // the job under way, still pending
        harness.orchestrator().skip(jobId(harness, 2));
        harness.orchestrator().skip(QUuid::createUuid());
        EXPECT_EQ(BatchHarness::statuses(harness.orchestrator().snapshot()),
                  QStringList({"pending", "pending", "skipped", "pending"}));
    });
    harness.on(OrchestratorState::soling, QStringLiteral("Bass"), [&] {
        harness.orchestrator().skip(jobId(harness, 0)); // done by now
    });
    const qv::OrchestratorSnapshot batch = harness.runBatch(kFour);

    EXPECT_EQ(BatchHarness::statuses(batch), QStringList({"done", "done", "skipped", "done"}));
    EXPECT_EQ(harness.states(), BatchHarness::batchStates(3));
    EXPECT_EQ(harness.outputFiles(), sorted({stemFile("Drums", 1), stemFile("Bass", 2), stemFile("Vocals", 4)}));
    EXPECT_FALSE(harness.logs.contains(QStringLiteral("[Bounce] === START 'Keys' (job 2) ===")));
    const qv::test::SentTelemetry sent = harness.sentTelemetry();
    const QJsonObject summary = sent.batchSummary();
    EXPECT_EQ(summary.value(QStringLiteral("succeeded_stems")).toInt(), 3);
    EXPECT_EQ(summary.value(QStringLiteral("failed_stems")).toInt(), 0);
}

TEST(BatchControl, ARetriedJobRunsAloneWithTheNextFreeVersion)
{
    BatchHarness harness;
    harness.on(OrchestratorState::soling, QStringLiteral("Bass"), [&] {
        harness.world.logic.configure([](qv::SimLogicKnobs &knobs) { knobs.bounce.dialogAppears = false; });
    });
    harness.on(OrchestratorState::soling, QStringLiteral("Keys"), [&] {
        harness.world.logic.configure([](qv::SimLogicKnobs &knobs) { knobs.bounce.dialogAppears = true; });
    });
    const qv::OrchestratorSnapshot batch = harness.runBatch(kFour);
    ASSERT_EQ(BatchHarness::statuses(batch), QStringList({"done", "failed: E009", "done", "done"}));
    const QStringList afterBatch = harness.states();

    // Retrying a job that did not fail does nothing at all.
    EXPECT_EQ(BatchHarness::statuses(harness.retry(jobId(harness, 0))), BatchHarness::statuses(batch));
    EXPECT_EQ(harness.states(), afterBatch);

    const qv::OrchestratorSnapshot retried = harness.retry(jobId(harness, 1));
    EXPECT_EQ(BatchHarness::statuses(retried), QStringList({"done", "done", "done", "done"}));
    EXPECT_EQ(harness.states(), afterBatch + BatchHarness::batchStates(1));
    // The batch's files took version 1, so the retry takes 2.
    EXPECT_EQ(retried.queue[1].resolvedFileName, stemFile("Bass", 2, 2));
    EXPECT_EQ(harness.scenario.tonesIn(QDir(harness.outputFolder()).filePath(stemFile("Bass", 2, 2))),
              harness.scenario.tonesOf({"Bass DI"}));
    EXPECT_FALSE(retried.currentJob);
    EXPECT_EQ(retried.state, OrchestratorState::idle);
    const qv::test::SentTelemetry sent = harness.sentTelemetry();
    EXPECT_EQ(sent.eventNames(), QStringList({"bounce_completed", "error_occurred", "bounce_completed", "bounce_completed",
                                              "batch_bounce_completed", "bounce_completed"}))
        << "a retry sends its stem's event and no batch event";
    EXPECT_EQ(sent.errorReportCodes, QStringList{"E009"});
}

TEST(BatchControl, EverySubscriberSeesTheSameStatesFromItsRegistrationOn)
{
    BatchHarness harness;
    const auto second = std::make_shared<qv::test::StateRecorder>();
    const auto late = std::make_shared<qv::test::StateRecorder>();
    auto gone = std::make_shared<qv::test::StateRecorder>();
    harness.orchestrator().subscribe(second);
    harness.orchestrator().subscribe(gone);
    gone.reset();
    harness.on(OrchestratorState::awaitingDialog, QStringLiteral("Bass"), [&] { harness.orchestrator().subscribe(late); });
    harness.runBatch(BatchHarness::groups({{"Drums", {"Kick"}}, {"Bass", {"Bass DI"}}}));

    QStringList seen;
    for (const OrchestratorState state : second->states()) {
        seen.append(qv::toString(state));
    }
    EXPECT_EQ(seen, harness.states());
    EXPECT_EQ(seen.size(), 16);
    EXPECT_EQ(late->states(), QList<OrchestratorState>({OrchestratorState::confirmingDialog, OrchestratorState::awaitingFile,
                                                        OrchestratorState::unsoling, OrchestratorState::recordingResult,
                                                        OrchestratorState::idle}));
}
