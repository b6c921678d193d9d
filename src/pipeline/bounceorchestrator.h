#pragma once

#include "automation/bounceerror.h"
#include "automation/cancelled.h"
#include "pipeline/batchtelemetry.h"
#include "pipeline/bouncedfileplacement.h"
#include "pipeline/orchestratorsnapshot.h"
#include "pipeline/orchestratorsubscriber.h"
#include "pipeline/writerquit.h"
#include "platform/runningapplication.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <variant>
#include <vector>

namespace qv {

class AccessibilityController;
class AppleScriptBridge;
class Clock;
class CompatibilityService;
class CurrentAppState;
class Executor;
class FSEventsWatcher;
class KeyValueStore;
class SystemInfo;
class Telemetry;
struct MatrixEntry;
struct StemGroup;

// Bounces a batch of stem groups job by job: solos each group in Logic Pro,
// triggers and confirms the bounce, drives the save panel, waits for the file,
// puts it in place under its rendered name and records the result.
//
// Batches and retries run on the worker executor, one at a time in the order
// asked for; accessibility steps run on the automation executor. Stop, skip,
// cancelRun, snapshot and subscribe act at once from any thread: the fields sit
// under a mutex held only while they change. The orchestrator must outlive
// every run it was asked for.
//
// Two ways to end a batch early stay apart: stop() is read before each job and
// never interrupts one; cancelRun() makes the waits of the job under way that
// honour cancellation end at once, failing that job.
class BounceOrchestrator {
public:
    struct Dependencies {
        AppleScriptBridge &bridge;
        AccessibilityController &controller;
        FSEventsWatcher &fsWatcher;
        CompatibilityService &compatibility;
        Telemetry &telemetry;
        const CurrentAppState &appState;
        const KeyValueStore &defaults;
        const SystemInfo &system;
        Clock &clock;
        Executor &worker;
        Executor &automation;
    };

    // Why a job's pipeline failed: a bounce failure, a wait ended by
    // cancelRun(), or Logic quitting while it wrote the file (kept as found).
    using JobError = std::variant<BounceError, Cancelled, WriterQuit>;

    explicit BounceOrchestrator(Dependencies dependencies);

    BounceOrchestrator(const BounceOrchestrator &) = delete;
    BounceOrchestrator &operator=(const BounceOrchestrator &) = delete;

    // Called on the worker once a run has ended, for callers that must not wait.
    using Ended = std::function<void()>;

    // Runs the jobs, pending and in order; ready once every job is done,
    // failed or skipped, the batch event sent and the state idle again.
    std::future<void> runBatch(QList<BounceJob> jobs, Ended ended = {});
    // Runs the failed job with this id again, with the next free version
    // number at that time; does nothing for another job.
    std::future<void> retry(const QUuid &jobId, Ended ended = {});
    // Marks the pending job with this id skipped before its turn; does
    // nothing for the job under way or one that has run.
    void skip(const QUuid &jobId);
    // The stop request: the batch stops before its next job and the jobs left
    // are skipped.
    void stop();
    // Cancels the runs asked for so far: the job under way fails at its next
    // cancellable wait, and so does each later job of those runs.
    void cancelRun();
    // Abandons the batch: quitting, the menu-bar item's quit and a progress
    // sheet closed early all end a batch this one way, both at once.
    void abandon();

    OrchestratorSnapshot snapshot() const;
    // Sends every later state change to the subscriber for as long as it lives.
    void subscribe(const std::shared_ptr<OrchestratorSubscriber> &subscriber);

    // The confirm-button labels for the language: its own, else English, else
    // "OK" and "Bounce".
    static QStringList confirmLabels(const QMap<QString, QStringList> &labels, const QString &languageCode);

private:
    using Run = std::function<void(std::stop_token)>;
    using PipelineResult = std::variant<BouncedFilePlacement, JobError>;

    std::future<void> submit(Run run, Ended ended);
    void runJobs(QList<BounceJob> jobs, std::stop_token stop);
    void retryJob(const QUuid &jobId, std::stop_token stop);
    // The version a retry of the job at index takes.
    qint64 retryVersion(qsizetype index, const QUuid &jobId) const;
    void recordFailure(qsizetype index, const JobError &error, bool stopsBatch);
    void finishRun();

    // The job pipeline, for the job at index; nothing when it was recorded.
    std::optional<JobError> bounceJob(qsizetype index, qint64 version, const std::stop_token &stop);
    // The base names the batch's other jobs took.
    QStringList otherBaseNames(qsizetype index) const;
    // Fails before Logic is touched when the job's file could not be saved:
    // its name is longer than a file system holds, or the output folder takes
    // no file.
    std::optional<JobError> checkBeforeLogic(qsizetype index, qint64 version);
    // What keeps the output folder from taking a file now, logged.
    std::optional<BounceError> checkOutputFolder(const QString &folder) const;
    // The step's bounce failure, or the output folder's fault when the folder
    // takes no file now.
    JobError traced(const JobError &error, const QString &folder) const;
    // The steps before any track is soloed, and the solo itself.
    std::optional<JobError> soloGroup(qsizetype index, const StemGroup &group, const std::stop_token &stop);
    // The steps from the solo's settling to the file in place.
    PipelineResult bounceSoloed(qsizetype index, qint64 version, const MatrixEntry &entry,
                                const std::stop_token &stop);
    std::optional<JobError> confirmDialog(const MatrixEntry &entry, const std::stop_token &stop);
    // The save panel, the wait for the file and its placement.
    PipelineResult saveAndPlace(qsizetype index, qint64 version,
                                const std::optional<RunningApplication> &bouncing, const std::stop_token &stop);
    // Renames the part of a file Logic could not finish (it quit, or the
    // folder stopped taking the file), so that it is not taken for the stem;
    // the path it ends at. `why` starts the log line.
    QString keepCutShort(const QString &path, const QString &baseName, const QString &why) const;
    std::optional<JobError> clickBounceMenu(const QStringList &menuPath, const std::stop_token &stop);
    void unsolo(double postBounceUnsolo, const std::stop_token &stop);
    void record(qsizetype index, const BouncedFilePlacement &placement);
    void logJobStart(const QString &name, qsizetype index) const;

    // A matrix delay; false when cancelRun() ended it.
    bool waitSeconds(double seconds, const std::stop_token &stop);
    void calibrateSlowness();

    void setState(OrchestratorState state);
    // The first job in the queue with the id; the caller holds the mutex.
    std::optional<qsizetype> indexOfJob(const QUuid &jobId) const;
    BounceJob jobAt(qsizetype index) const;
    // Changes the job in the queue, then copies it into currentJob.
    void changeJob(qsizetype index, const std::function<void(BounceJob &)> &change);

    Dependencies m_deps;
    BatchTelemetry m_events;

    // One run at a time, whatever executor runs them.
    std::mutex m_runMutex;

    mutable std::mutex m_mutex;
    QList<BounceJob> m_queue;
    std::optional<BounceJob> m_currentJob;
    OrchestratorState m_state = OrchestratorState::idle;
    bool m_isCancelled = false;
    std::optional<BounceError> m_queueError;
    // The job whose pipeline runs; skip leaves it alone.
    std::optional<qsizetype> m_runningIndex;
    std::vector<std::weak_ptr<OrchestratorSubscriber>> m_subscribers;
    // One per run asked for and not yet ended.
    std::vector<std::shared_ptr<std::stop_source>> m_runs;

    // The base name each job of the batch took, by position, the batch's
    // version, and the jobs whose last failure was the output folder's; only
    // the run under way touches them.
    QMap<qsizetype, QString> m_batchBaseNames;
    std::optional<qint64> m_batchVersion;
    QSet<QUuid> m_folderFaultJobs;
};

} // namespace qv
