#include "batch/batchprogress.h"
#include "batch/jobrow.h"
#include "batch/permissionbanner.h"
#include "batch/systemsettingspane.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>

using qv::BatchProgress;
using qv::BounceJob;
using qv::ColorRole;
using qv::OrchestratorSnapshot;
using qv::OrchestratorState;
using Status = qv::BounceJobStatus::Kind;

namespace {

const QDateTime kStart = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());

BounceJob jobOf(const QString &name, qv::BounceJobStatus status, std::optional<double> seconds = {})
{
    BounceJob job = BounceJob::forGroup(qv::StemGroup::withName(name, 0));
    job.status = std::move(status);
    if (seconds) {
        job.startedAt = kStart;
        job.completedAt = kStart.addMSecs(qint64(*seconds * 1000));
    }
    return job;
}

OrchestratorSnapshot snapshotOf(QList<BounceJob> jobs, OrchestratorState state = OrchestratorState::idle)
{
    OrchestratorSnapshot snapshot;
    snapshot.queue = std::move(jobs);
    snapshot.state = state;
    return snapshot;
}

} // namespace

TEST(BatchProgress, CountsTheFinishedShareOfTheJobs)
{
    BatchProgress progress;
    EXPECT_EQ(progress.fraction(), 0) << "no jobs";
    progress.apply(snapshotOf({jobOf("Drums", Status::done), jobOf("Bass", qv::BounceJobStatus::failed("E007")),
                               jobOf("Keys", Status::skipped), jobOf("Vox", Status::bouncing)},
                              OrchestratorState::awaitingFile));
    EXPECT_EQ(progress.fraction(), 0.75);
    EXPECT_EQ(progress.progressDetail(), "1 of 4 stems bounced");
    EXPECT_EQ(progress.footerCounts(), "1 done · 1 failed · 0 pending");
    EXPECT_EQ(progress.activeJobId(), progress.jobs()[3].id);
}

TEST(BatchProgress, CompletesOnlyAtIdleWithJobsAndOnlyOnce)
{
    BatchProgress progress;
    const QList<BounceJob> lastBatch{jobOf("Old", Status::done, 3)};
    progress.start(lastBatch);
    EXPECT_FALSE(progress.isComplete()) << "the previous batch's idle queue is no end of this one";
    EXPECT_FALSE(progress.apply(snapshotOf({}))) << "an empty queue never counts as finished";
    const QList<BounceJob> jobs{jobOf("Drums", Status::pending)};
    EXPECT_FALSE(progress.apply(snapshotOf(jobs, OrchestratorState::preflight)));
    EXPECT_EQ(progress.escapeHint(), "Press Esc to cancel");
    progress.tick();
    progress.tick();
    EXPECT_TRUE(progress.apply(snapshotOf(jobs)));
    EXPECT_TRUE(progress.isComplete());
    EXPECT_EQ(progress.escapeHint(), "Press Esc to close");
    progress.tick();
    EXPECT_EQ(progress.elapsedSeconds(), 2) << "the clock stops at completion";
    EXPECT_FALSE(progress.apply(snapshotOf(jobs, OrchestratorState::preflight))) << "a retry runs";
    EXPECT_FALSE(progress.apply(snapshotOf(jobs))) << "and ends without a second completion";
    EXPECT_TRUE(progress.isComplete());
}

TEST(BatchProgress, OffersRetryFromTheEndOfItsBatchUntilAnotherBatchTakesTheQueue)
{
    BatchProgress progress;
    const QList<BounceJob> jobs{jobOf("Drums", qv::BounceJobStatus::failed("E007"))};
    progress.start(jobs);
    EXPECT_FALSE(progress.otherBatchSeen()) << "an earlier batch still running";
    EXPECT_EQ(progress.retryOffer(), qv::JobRow::Retry::notYet);
    progress.apply(snapshotOf(jobs));
    EXPECT_EQ(progress.retryOffer(), qv::JobRow::Retry::offered);
    EXPECT_TRUE(progress.otherBatchSeen());
    EXPECT_FALSE(progress.otherBatchSeen()) << "gone once";
    EXPECT_EQ(progress.retryOffer(), qv::JobRow::Retry::gone);
}

TEST(BatchProgress, NotesTheJobsEachStateChangedAndCountsOverAnyStreamOfStates)
{
    const QList<Status> kinds{Status::pending, Status::soling,  Status::bouncing, Status::completing,
                              Status::done,    Status::skipped, Status::failed};
    const auto statusOf = [](Status kind) {
        return kind == Status::failed ? qv::BounceJobStatus::failed("E007") : qv::BounceJobStatus(kind);
    };
    std::mt19937 random(20260314);
    QList<BounceJob> jobs;
    for (int index = 0; index < 12; ++index) {
        jobs.append(jobOf(QStringLiteral("Stem %1").arg(index), Status::pending));
    }
    BatchProgress progress;
    progress.start(jobs);
    EXPECT_EQ(progress.changedJobs().size(), jobs.size()) << "every job is new";

    for (int step = 0; step < 300; ++step) {
        QList<BounceJob> next = jobs;
        std::set<qsizetype> changed;
        for (int change = int(random() % 4); change > 0; --change) {
            const qsizetype index = qsizetype(random() % jobs.size());
            BounceJob &job = next[index];
            if (random() % 5 == 0) {
                job.resolvedFileName = QStringLiteral("Stem_%1.wav").arg(step);
            } else {
                job.status = statusOf(kinds[int(random() % kinds.size())]);
            }
            if (!(job == jobs[index])) {
                changed.insert(index);
            } else {
                changed.erase(index);
            }
        }
        progress.apply(snapshotOf(next, OrchestratorState::awaitingFile));
        const QList<qsizetype> &noted = progress.changedJobs();
        EXPECT_EQ(std::set<qsizetype>(noted.begin(), noted.end()), changed) << "step " << step;
        EXPECT_EQ(progress.jobs(), next) << "step " << step;

        const auto countOf = [&next](Status kind) {
            return int(std::count_if(next.begin(), next.end(), [kind](const BounceJob &job) { return job.status.kind() == kind; }));
        };
        EXPECT_EQ(progress.done(), countOf(Status::done)) << "step " << step;
        EXPECT_EQ(progress.failed(), countOf(Status::failed)) << "step " << step;
        EXPECT_EQ(progress.pending(), countOf(Status::pending)) << "step " << step;
        const auto active = std::find_if(next.begin(), next.end(), [](const BounceJob &job) { return job.status.isUnderWay(); });
        EXPECT_EQ(progress.activeJobId(), active == next.end() ? std::nullopt : std::optional<QUuid>(active->id))
            << "step " << step;
        jobs = next;
    }

    const QList<BounceJob> other{jobOf("Other", Status::done)};
    progress.apply(snapshotOf(other));
    EXPECT_EQ(progress.changedJobs(), QList<qsizetype>{0}) << "another queue is new throughout";
    EXPECT_EQ(progress.done(), 1);
    EXPECT_EQ(progress.activeJobId(), std::nullopt);
}

TEST(BatchProgress, WritesTheHeadersAndTheNotification)
{
    const struct {
        const char *name;
        QList<BounceJob> jobs;
        const char *summary;
        const char *notification;
    } cases[] = {
        {"all done", {jobOf("A", Status::done, 20), jobOf("B", Status::done, 20), jobOf("C", Status::done, 20),
                      jobOf("D", Status::done, 15.6)},
         "Done · 4 stems · 1:15", "4 stems bounced · 1:15"},
        {"with a failure", {jobOf("A", Status::done, 40), jobOf("B", Status::done, 35),
                            jobOf("C", qv::BounceJobStatus::failed("E009"))},
         "Completed with errors · 2 done, 1 failed", "2 done, 1 failed · 1:15"},
        {"only skipped", {jobOf("A", Status::skipped), jobOf("B", Status::skipped)}, "Done · 0 stems · 0:00",
         "0 stems bounced · 0:00"},
        {"the wall clock stepped back", {jobOf("A", Status::done, -30)}, "Done · 1 stems · 0:00",
         "1 stems bounced · 0:00"},
    };
    for (const auto &c : cases) {
        BatchProgress progress;
        progress.apply(snapshotOf(c.jobs));
        EXPECT_EQ(progress.summaryTitle(), QString::fromUtf8(c.summary)) << c.name;
        EXPECT_EQ(progress.notificationBody(), QString::fromUtf8(c.notification)) << c.name;
    }

    BatchProgress running;
    running.apply(snapshotOf({jobOf("A", Status::soling), jobOf("B", Status::pending)}, OrchestratorState::soling));
    for (int i = 0; i < 3725; ++i) {
        running.tick();
    }
    EXPECT_EQ(running.progressTitle(), "Bouncing 2 Stems · 1:02:05");
}

TEST(BatchProgress, OpensTheFolderOfTheFirstJobWithAFile)
{
    BatchProgress progress;
    EXPECT_EQ(progress.outputFolder(), std::nullopt);
    BounceJob first = jobOf("A", qv::BounceJobStatus::failed("E007"));
    BounceJob second = jobOf("B", Status::done);
    second.outputURL = QUrl::fromLocalFile("/music/stems/Song_B.wav");
    BounceJob third = jobOf("C", Status::done);
    third.outputURL = QUrl::fromLocalFile("/elsewhere/Song_C.wav");
    progress.apply(snapshotOf({first, second, third}));
    EXPECT_EQ(progress.outputFolder(), QUrl::fromLocalFile("/music/stems"));
}

TEST(JobRow, ShowsEachStatus)
{
    using Row = qv::JobRow;
    BounceJob done = jobOf("Drums", Status::done, 3725);
    done.resolvedFileName = "Song_Drums.wav";
    BounceJob skipped = jobOf("Empty", Status::skipped);
    skipped.skipReason = "No tracks";
    const BounceJob failed = jobOf("Bass", qv::BounceJobStatus::failed("Logic Pro is playing"));
    const struct {
        const char *name;
        BounceJob job;
        Row::Retry retry;
        bool retrying;
        Row::Icon icon;
        const char *line;
        ColorRole role;
        Row::Trailing trailing;
    } cases[] = {
        {"pending", jobOf("A", Status::pending), Row::Retry::notYet, false, Row::Icon::pendingDot, "",
         ColorRole::secondary, Row::Trailing::skip},
        {"soloing", jobOf("A", Status::soling), Row::Retry::notYet, false, Row::Icon::spinner, "Soloing tracks…",
         ColorRole::secondary, Row::Trailing::none},
        {"bouncing", jobOf("A", Status::bouncing), Row::Retry::notYet, false, Row::Icon::spinner, "Bouncing…",
         ColorRole::secondary, Row::Trailing::none},
        {"waiting", jobOf("A", Status::completing), Row::Retry::notYet, false, Row::Icon::spinner,
         "Waiting for file…", ColorRole::secondary, Row::Trailing::none},
        {"done", done, Row::Retry::notYet, false, Row::Icon::done, "Song_Drums.wav", ColorRole::secondary,
         Row::Trailing::duration},
        {"done without file or times", jobOf("A", Status::done), Row::Retry::notYet, false, Row::Icon::done, "",
         ColorRole::secondary, Row::Trailing::none},
        {"skipped", skipped, Row::Retry::notYet, false, Row::Icon::skipped, "No tracks", ColorRole::warning,
         Row::Trailing::none},
        {"failed while the batch runs", failed, Row::Retry::notYet, false, Row::Icon::failed, "Logic Pro is playing",
         ColorRole::error, Row::Trailing::none},
        {"failed after completion", failed, Row::Retry::offered, false, Row::Icon::failed, "Logic Pro is playing",
         ColorRole::error, Row::Trailing::retry},
        {"failed once another batch has the queue", failed, Row::Retry::gone, false, Row::Icon::failed,
         "Logic Pro is playing", ColorRole::error, Row::Trailing::retry},
        {"failed and retrying", failed, Row::Retry::offered, true, Row::Icon::failed, "Logic Pro is playing",
         ColorRole::error, Row::Trailing::spinner},
    };
    for (const auto &c : cases) {
        const Row row = Row::of(c.job, c.retry, c.retrying);
        EXPECT_EQ(row.icon, c.icon) << c.name;
        EXPECT_EQ(row.statusLine, QString::fromUtf8(c.line)) << c.name;
        EXPECT_EQ(row.statusRole, c.role) << c.name;
        EXPECT_EQ(row.trailing, c.trailing) << c.name;
        // A button that can do nothing is off and says why.
        EXPECT_EQ(row.actionEnabled, c.retry != Row::Retry::gone) << c.name;
        EXPECT_EQ(row.actionToolTip.isEmpty(), row.actionEnabled) << c.name;
    }
    EXPECT_EQ(Row::of(done, Row::Retry::notYet, false).durationText, "62:05");
}

TEST(PermissionBanner, NamesThePermissionThatStoppedTheBatch)
{
    using qv::BounceError;
    EXPECT_EQ(qv::PermissionBanner::forError(std::nullopt), std::nullopt);
    EXPECT_EQ(qv::PermissionBanner::forError(BounceError(BounceError::Kind::fileTimeout)), std::nullopt);

    const auto systemEvents =
        qv::PermissionBanner::forError(BounceError(BounceError::Kind::systemEventsAccessibilityDenied));
    ASSERT_TRUE(systemEvents);
    EXPECT_EQ(systemEvents->title, "System Events Accessibility Required");
    EXPECT_EQ(systemEvents->message,
              "System Events needs Accessibility permission to navigate Logic Pro's menus. Go to System Settings → "
              "Privacy & Security → Accessibility and enable System Events.");
    EXPECT_EQ(systemEvents->pane.toString(),
              "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility");

    const auto quaverlay = qv::PermissionBanner::forError(BounceError(BounceError::Kind::automationPermissionDenied));
    ASSERT_TRUE(quaverlay);
    EXPECT_EQ(quaverlay->title, "Accessibility Permission Required");
    EXPECT_EQ(quaverlay->message,
              "Quaverlay lost Accessibility permission while soloing tracks. Go to System Settings → Privacy & "
              "Security → Accessibility and enable Quaverlay.");
    EXPECT_EQ(quaverlay->pane, qv::SystemSettingsPane::accessibility());
}
