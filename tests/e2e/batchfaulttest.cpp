#include "fourstems.h"
#include "platform/sim/simtracklist.h"
#include "support/batchharness.h"
#include "support/filecontents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qv::OrchestratorState;
using qv::test::BatchHarness;
using qv::test::fourGroups;
using qv::test::stemFile;

namespace {

using qv::test::readFile;
using qv::test::writeFile;

const QString kBass = QStringLiteral("Bass");
const QString kKeys = QStringLiteral("Keys");

void configureLogic(BatchHarness &harness, const std::function<void(qv::SimLogicKnobs &)> &change)
{
    harness.world.logic.configure(change);
}

// A fault turned on as the second job starts and, unless it stops the batch,
// off again as the third starts.
struct Fault {
    const char *name;
    std::function<void(BatchHarness &)> arm;
    QStringList statuses;
    // The states of the second job.
    QStringList bassStates;
    // Those of the jobs after it that run.
    int laterJobsRun;
    QStringList events;
    QStringList errorReports;
    std::optional<qv::BounceError> queueError;
    QStringList logLines;
    // What else must hold on disk afterwards.
    std::function<void(BatchHarness &)> onDisk = [](BatchHarness &) {};
};

void PrintTo(const Fault &fault, std::ostream *out)
{
    *out << fault.name;
}

class BatchFaultTest : public testing::TestWithParam<Fault> {
};

// The outside folder where a file Logic writes is seen by neither the file
// events of the home folder nor the poll of the output folder.
QTemporaryDir &unwatchedFolder()
{
    static QTemporaryDir folder;
    return folder;
}

const QString kReplaceMessage = QStringLiteral(
    "A file with this name already exists where Logic tried to save it, so Quaverlay stopped instead of overwriting it.");
const QString kFileTimeout = QStringLiteral("File not detected: check your destination folder");

const Fault kFaults[] = {
    {"Logic playing",
     [](BatchHarness &h) {
         h.on(OrchestratorState::soling, kBass, [&h] { configureLogic(h, [](auto &k) { k.playing = true; }); });
         h.on(OrchestratorState::soling, kKeys, [&h] { configureLogic(h, [](auto &k) { k.playing = false; }); });
     },
     {"done", "failed: E007", "done", "done"},
     {"soling"},
     2,
     {"bounce_completed", "error_occurred", "bounce_completed", "bounce_completed", "batch_bounce_completed"},
     {"E007"},
     std::nullopt,
     {"[Bounce] transport result: 'true'", "[Bounce] CAUGHT ERROR 'Bass': logicIsPlaying"}},
    {"accessibility refusing Quaverlay while soloing",
     [](BatchHarness &h) {
         h.on(OrchestratorState::soling, kBass, [&h] { h.world.mac.configure([](qv::SimKnobs &k) { k.trusted = false; }); });
     },
     {"done", "failed: E007", "skipped", "skipped"},
     {"soling"},
     0,
     {"bounce_completed", "error_occurred", "batch_bounce_completed"},
     {"E007"},
     qv::BounceError(qv::BounceError::Kind::automationPermissionDenied),
     {"[AX Solo] AX permission denied (.apiDisabled)", "[Bounce] CAUGHT ERROR 'Bass': automationPermissionDenied"}},
    {"System Events refusing the menu click (-1743)",
     [](BatchHarness &h) {
         h.on(OrchestratorState::soling, kBass, [&h] {
             h.world.mac.configure([](qv::SimKnobs &k) {
                 k.guiScriptingRefusal = qv::SimScriptRefusal{-1743, QStringLiteral("Not authorized to send Apple events to System Events.")};
             });
         });
     },
     {"done", "failed: E007: Enable System Events in System Settings > Privacy & Security > Accessibility", "skipped", "skipped"},
     {"soling", "triggeringBounce", "unsoling"},
     0,
     {"bounce_completed", "error_occurred", "batch_bounce_completed"},
     {"E007"},
     qv::BounceError(qv::BounceError::Kind::systemEventsAccessibilityDenied),
     {"[Bounce] FAIL -1743 at menu step — System Events lacks Accessibility TCC",
      "[Bounce] CAUGHT ERROR 'Bass': systemEventsAccessibilityDenied", "[Bounce] unsoling tracks"}},
    {"a track linked to the group's soloed with it",
     [](BatchHarness &h) {
         h.on(OrchestratorState::soling, kBass, [&h] {
             h.world.logic.configure([](auto &k) { k.trackList.linkedSolos.insert(QStringLiteral("Bass DI"), QStringLiteral("Piano")); });
         });
         h.on(OrchestratorState::soling, kKeys, [&h] { configureLogic(h, [](auto &k) { k.trackList.linkedSolos.clear(); }); });
     },
     {"done", "failed: Solo failed: other tracks soloed: Piano", "done", "done"},
     {"soling"},
     2,
     {"bounce_completed", "error_occurred", "bounce_completed", "bounce_completed", "batch_bounce_completed"},
     {"E007"},
     std::nullopt,
     {"[AX Solo] FAIL: other tracks soloed — Piano"}},
    {"the bounce dialog never appearing",
     [](BatchHarness &h) {
         h.on(OrchestratorState::soling, kBass, [&h] { configureLogic(h, [](auto &k) { k.bounce.dialogAppears = false; }); });
         h.on(OrchestratorState::soling, kKeys, [&h] { configureLogic(h, [](auto &k) { k.bounce.dialogAppears = true; }); });
     },
     {"done", "failed: E009", "done", "done"},
     {"soling", "triggeringBounce", "awaitingDialog", "unsoling"},
     2,
     {"bounce_completed", "error_occurred", "bounce_completed", "bounce_completed", "batch_bounce_completed"},
     {"E009"},
     std::nullopt,
     {"[Bounce] awaiting dialog 'Bounce' timeout=20.0s", "[Bounce] CAUGHT ERROR 'Bass': dialogTimeout"}},
    {"an unexpected replace prompt",
     [](BatchHarness &h) {
         // Logic saves elsewhere, over a file of the same name there.
         const QString elsewhere = h.scenario.folder(QStringLiteral("Elsewhere"));
         writeFile(QDir(elsewhere).filePath(stemFile(kBass, 2)), "someone else's file");
         h.on(OrchestratorState::soling, kBass, [&h, elsewhere] { configureLogic(h, [&](auto &k) { k.bounce.savesInto = elsewhere; }); });
         h.on(OrchestratorState::soling, kKeys, [&h] { configureLogic(h, [](auto &k) { k.bounce.savesInto.clear(); }); });
     },
     {"done", "failed: " + kReplaceMessage, "done", "done"},
     {"soling", "triggeringBounce", "awaitingDialog", "confirmingDialog", "unsoling"},
     2,
     {"bounce_completed", "error_occurred", "bounce_completed", "bounce_completed", "batch_bounce_completed"},
     {"E009"},
     std::nullopt,
     {"[AX-SAVE] unexpected replace prompt, refusing to overwrite", "[Bounce] CAUGHT ERROR 'Bass': unexpectedReplacePrompt"},
     [](BatchHarness &h) {
         const QDir elsewhere(h.scenario.folder(QStringLiteral("Elsewhere")));
         EXPECT_EQ(elsewhere.entryList(QDir::Files), QStringList{stemFile(kBass, 2)});
         EXPECT_EQ(readFile(elsewhere.filePath(stemFile(kBass, 2))), "someone else's file");
     }},
    {"no file within 600 s",
     [](BatchHarness &h) {
         const QString outside = unwatchedFolder().path();
         h.on(OrchestratorState::soling, kBass, [&h, outside] { configureLogic(h, [&](auto &k) { k.bounce.savesInto = outside; }); });
         h.on(OrchestratorState::soling, kKeys, [&h] { configureLogic(h, [](auto &k) { k.bounce.savesInto.clear(); }); });
     },
     {"done", "failed: " + kFileTimeout, "done", "done"},
     {"soling", "triggeringBounce", "awaitingDialog", "confirmingDialog", "awaitingFile", "unsoling"},
     2,
     {"bounce_completed", "error_occurred", "bounce_completed", "bounce_completed", "batch_bounce_completed"},
     {kFileTimeout},
     std::nullopt,
     {"[FIND] fileTimeout — 'Midnight Drive_Bass_02-04_20260314_v001' not found within 600 s",
      "[Bounce] CAUGHT ERROR 'Bass': fileTimeout"},
     [](BatchHarness &h) {
         const QString written = QDir(unwatchedFolder().path()).filePath(stemFile(kBass, 2));
         EXPECT_EQ(h.scenario.tonesIn(written), h.scenario.tonesOf({QStringLiteral("Bass DI")})) << "left where Logic wrote it";
         QFile::remove(written);
     }},
};

TEST_P(BatchFaultTest, TheFailedJobIsRecordedAndReportedOnceAndTheBatchGoesOnUnlessAPermissionWasRefused)
{
    const Fault &fault = GetParam();
    BatchHarness harness;
    fault.arm(harness);
    const QList<qv::StemGroup> groups = fourGroups();
    const qv::OrchestratorSnapshot batch = harness.runBatch(groups);

    EXPECT_EQ(BatchHarness::statuses(batch), fault.statuses);
    QStringList states = QStringList{"preflight"} + BatchHarness::jobStates() + fault.bassStates;
    for (int job = 0; job < fault.laterJobsRun; ++job) {
        states += BatchHarness::jobStates();
    }
    EXPECT_EQ(harness.states(), states << "idle");
    EXPECT_EQ(batch.queueError, fault.queueError);
    EXPECT_EQ(batch.isCancelled, fault.queueError.has_value()) << "a refused permission stops the batch";
    for (const QString &line : fault.logLines) {
        EXPECT_TRUE(harness.logs.contains(line)) << line.toStdString();
    }

    QStringList files;
    for (qsizetype index = 0; index < batch.queue.size(); ++index) {
        if (fault.statuses[index] == QStringLiteral("done")) {
            files.append(stemFile(groups[index].name, int(index) + 1));
            EXPECT_EQ(harness.scenario.tonesIn(QDir(harness.outputFolder()).filePath(files.last())),
                      harness.scenario.tonesOf(groups[index].trackNames))
                << "the stem holds its own group's tracks: " << files.last().toStdString();
        }
    }
    files.sort();
    EXPECT_EQ(harness.outputFiles(), files) << "nothing of the failed job lands in the output folder";
    EXPECT_EQ(harness.world.logic.trackList()->soloedTracks(), QStringList());
    fault.onDisk(harness);

    const qv::test::SentTelemetry sent = harness.sentTelemetry();
    EXPECT_EQ(sent.eventNames(), fault.events);
    EXPECT_EQ(sent.errorReportCodes, fault.errorReports);
    QStringList codes;
    for (const QJsonObject &event : sent.eventsNamed(QStringLiteral("error_occurred"))) {
        codes.append(event.value(QStringLiteral("error_code")).toString());
    }
    EXPECT_EQ(codes, fault.errorReports) << "the event carries the short code, as the report does";
}

INSTANTIATE_TEST_SUITE_P(Faults, BatchFaultTest, testing::ValuesIn(kFaults));

TEST(BatchSolos, TwoTracksOfOneNameAreBothSoloedWhenTheClicksFallBackToSystemEvents)
{
    qv::SimProject project = qv::SimProject::demo();
    qv::SimTrack doubled = *std::find_if(project.tracks.begin(), project.tracks.end(),
                                         [](const qv::SimTrack &track) { return track.name == QStringLiteral("Lead Vox"); });
    doubled.toneHz = 1234;
    project.tracks.push_back(doubled);
    BatchHarness harness(project);
    // Clicks reach no checkbox while the vocals are soloed, so that solo goes
    // through the script; they work again to clear it.
    harness.world.logic.configure([](qv::SimLogicKnobs &knobs) { knobs.trackList.ignoresClicks = true; });
    harness.on(OrchestratorState::unsoling, QStringLiteral("Vocals"), [&harness] {
        harness.world.logic.configure([](qv::SimLogicKnobs &knobs) { knobs.trackList.ignoresClicks = false; });
    });
    const QList<qv::StemGroup> groups = BatchHarness::groups({{"Vocals", {"Lead Vox"}}, {"Bass", {"Bass DI"}}});
    const qv::OrchestratorSnapshot batch = harness.runBatch(groups);

    EXPECT_EQ(BatchHarness::statuses(batch), QStringList({"done", "done"}));
    const std::vector<double> vocals = harness.scenario.tonesOf({"Lead Vox"});
    ASSERT_EQ(vocals.size(), 2u);
    for (const qv::BounceJob &job : batch.queue) {
        EXPECT_EQ(harness.scenario.tonesIn(QDir(harness.outputFolder()).filePath(*job.resolvedFileName)),
                  harness.scenario.tonesOf(job.stemGroup.trackNames))
            << job.stemGroup.name.toStdString();
    }
    EXPECT_TRUE(harness.logs.contains(QStringLiteral("[SE-FALLBACK] System Events script completed")));
    EXPECT_EQ(harness.world.logic.trackList()->soloedTracks(), QStringList());
}

} // namespace
