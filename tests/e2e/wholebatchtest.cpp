#include "platform/sim/simtracklist.h"
#include "platform/strandexecutor.h"
#include "support/batchharness.h"
#include "support/filecontents.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

using qv::OrchestratorState;
using qv::test::BatchHarness;

namespace {

using qv::test::readFile;
using qv::test::writeFile;

QStringList names(const QList<qv::StemGroup> &groups)
{
    QStringList result;
    for (const qv::StemGroup &group : groups) {
        result.append(group.name);
    }
    return result;
}

} // namespace

TEST(WholeBatch, EveryStemLandsUnderItsRenderedNameHoldingExactlyItsGroupsTracks)
{
    BatchHarness harness;
    const QDir output(harness.outputFolder());
    // Earlier takes: the batch numbers its files after the highest version there.
    const QStringList earlier{QStringLiteral("Midnight Drive_Drums_01-08_20260301_v003.wav"),
                              QStringLiteral("Midnight Drive_Bass_02-08_20260301_v001.wav")};
    for (const QString &name : earlier) {
        writeFile(output.filePath(name), "an earlier take: " + name.toUtf8());
    }

    const QList<qv::StemGroup> groups = harness.importGroups();
    ASSERT_EQ(names(groups), QStringList({"Drums", "Bass", "Guitars", "Keys", "BKG Vocals", "Vocals", "Strings", "FX"}));
    const qv::OrchestratorSnapshot batch = harness.runBatch(groups);

    const QStringList expected{
        QStringLiteral("Midnight Drive_Drums_01-08_20260314_v004.wav"),
        QStringLiteral("Midnight Drive_Bass_02-08_20260314_v004.wav"),
        QStringLiteral("Midnight Drive_Guitars_03-08_20260314_v004.wav"),
        QStringLiteral("Midnight Drive_Keys_04-08_20260314_v004.wav"),
        QStringLiteral("Midnight Drive_BKG Vocals_05-08_20260314_v004.wav"),
        QStringLiteral("Midnight Drive_Vocals_06-08_20260314_v004.wav"),
        QStringLiteral("Midnight Drive_Strings_07-08_20260314_v004.wav"),
        QStringLiteral("Midnight Drive_FX_08-08_20260314_v004.wav"),
    };
    EXPECT_EQ(BatchHarness::statuses(batch), QStringList(8, QStringLiteral("done")));
    EXPECT_EQ(harness.states(), BatchHarness::batchStates(8));
    QStringList onDisk = expected + earlier;
    onDisk.sort();
    EXPECT_EQ(harness.outputFiles(), onDisk);
    for (const QString &name : earlier) {
        EXPECT_EQ(readFile(output.filePath(name)), "an earlier take: " + name.toUtf8());
    }
    for (qsizetype index = 0; index < batch.queue.size(); ++index) {
        const qv::BounceJob &job = batch.queue[index];
        SCOPED_TRACE(job.stemGroup.name.toStdString());
        const QString path = output.filePath(expected[index]);
        EXPECT_EQ(job.resolvedFileName, expected[index]);
        EXPECT_EQ(job.outputURL, QUrl::fromLocalFile(path));
        EXPECT_TRUE(job.startedAt && job.completedAt && *job.startedAt < *job.completedAt);
        const std::vector<double> tones = harness.scenario.tonesOf(job.stemGroup.trackNames);
        EXPECT_FALSE(tones.empty());
        EXPECT_EQ(harness.scenario.tonesIn(path), tones);
        EXPECT_TRUE(harness.logs.contains(QStringLiteral("[Bounce] === DONE '") + job.stemGroup.name
                                          + QStringLiteral("' → '") + expected[index] + QStringLiteral("' ===")));
    }
    EXPECT_EQ(harness.world.logic.trackList()->soloedTracks(), QStringList()) << "solos are clear at the end";
    EXPECT_FALSE(batch.currentJob);
    EXPECT_FALSE(batch.isCancelled);
    EXPECT_FALSE(batch.queueError);

    const qv::test::SentTelemetry sent = harness.sentTelemetry();
    EXPECT_EQ(sent.eventNames(), QStringList(8, QStringLiteral("bounce_completed")) << QStringLiteral("batch_bounce_completed"));
    QStringList reported;
    for (const QJsonObject &event : sent.eventsNamed(QStringLiteral("bounce_completed"))) {
        reported.append(event.value(QStringLiteral("stem_name")).toString());
        EXPECT_EQ(event.value(QStringLiteral("stem_count")).toInt(), 8);
        EXPECT_EQ(event.value(QStringLiteral("format")).toString(), QStringLiteral("wav"));
    }
    EXPECT_EQ(reported, names(groups));
    const QJsonObject summary = sent.batchSummary();
    EXPECT_EQ(summary.value(QStringLiteral("total_stems")).toInt(), 8);
    EXPECT_EQ(summary.value(QStringLiteral("succeeded_stems")).toInt(), 8);
    EXPECT_EQ(summary.value(QStringLiteral("failed_stems")).toInt(), 0);
    EXPECT_EQ(summary.value(QStringLiteral("stem_names")).toArray(), QJsonArray::fromStringList(names(groups)));
    EXPECT_EQ(sent.errorReportCodes, QStringList());
}

TEST(WholeBatch, RunsWithTheOrchestratorAndTheAccessibilityStepsOnThreadsOfTheirOwn)
{
    qv::StrandExecutor worker;
    qv::StrandExecutor automation;
    BatchHarness harness(qv::SimProject::demo(), &worker, &automation);
    const QList<qv::StemGroup> groups =
        BatchHarness::groups({{"Drums", {"Kick", "Snare"}}, {"Bass", {"Bass DI"}}, {"Vocals", {"Lead Vox"}}});
    const qv::OrchestratorSnapshot batch = harness.runBatch(groups);

    EXPECT_EQ(BatchHarness::statuses(batch), QStringList(3, QStringLiteral("done")));
    EXPECT_EQ(harness.states(), BatchHarness::batchStates(3));
    for (const qv::BounceJob &job : batch.queue) {
        EXPECT_EQ(harness.scenario.tonesIn(QDir(harness.outputFolder()).filePath(*job.resolvedFileName)),
                  harness.scenario.tonesOf(job.stemGroup.trackNames))
            << job.stemGroup.name.toStdString();
    }
    EXPECT_EQ(harness.world.logic.trackList()->soloedTracks(), QStringList());
}
