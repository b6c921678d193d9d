#pragma once

#include "automation/bounceerror.h"
#include "batch/jobrow.h"
#include "model/bouncejob.h"
#include "pipeline/batchsummary.h"
#include "pipeline/orchestratorsnapshot.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <map>
#include <optional>
#include <set>

namespace qv {

// The progress sheet's view of one batch: its copy of the orchestrator's jobs
// and queue error, the elapsed seconds, whether the batch has been seen to end,
// the retries under way, and every text the sheet shows.
class BatchProgress {
public:
    // The batch's jobs, all pending, as it is asked for; this never completes it.
    void start(const QList<BounceJob> &queue);
    // The orchestrator's fields after a state change. True exactly once: when
    // the orchestrator is first seen idle with jobs, which is when the sheet
    // stops its clock and notifies.
    bool apply(const OrchestratorSnapshot &snapshot);
    // Another batch has taken the orchestrator's queue. Only once this one has
    // ended does that take its jobs away: an earlier batch may still run when
    // this one is asked for. True when the jobs have just gone.
    bool otherBatchSeen();
    // One second of the sheet's timer; counts only while the batch runs.
    void tick();
    void setRetrying(const QUuid &jobId, bool retrying);

    const QList<BounceJob> &jobs() const { return m_jobs; }
    // The places in jobs() of the jobs that the last start() or apply() changed.
    const QList<qsizetype> &changedJobs() const { return m_changed; }
    const std::optional<BounceError> &queueError() const { return m_queueError; }
    bool isComplete() const { return m_isComplete; }
    qint64 elapsedSeconds() const { return m_elapsedSeconds; }
    bool isRetrying(const QUuid &jobId) const { return m_retrying.contains(jobId); }
    JobRow::Retry retryOffer() const;

    int done() const;
    int failed() const;
    int pending() const;
    // Finished jobs over all jobs; 0 without jobs.
    double fraction() const;
    // The first job being soloed, bounced or waited for.
    std::optional<QUuid> activeJobId() const;
    // The folder of the first job, in queue order, that has a file.
    std::optional<QUrl> outputFolder() const;

    QString progressTitle() const;
    QString progressDetail() const;
    QString summaryTitle() const;
    QString footerCounts() const;
    QString escapeHint() const;
    QString notificationBody() const;

private:
    // Takes the queue's jobs, and notes which changed. Only those are copied
    // and counted again: a batch may have a thousand jobs, and a state change
    // touches one or two.
    void takeJobs(const QList<BounceJob> &queue);
    // Adds the job at index to the counts, or with -1 takes it out.
    void tally(qsizetype index, int by);
    int countOf(BounceJobStatus::Kind kind) const;
    QString totalDurationText() const;

    QList<BounceJob> m_jobs;
    QList<qsizetype> m_changed;
    std::map<BounceJobStatus::Kind, int> m_counts;
    // The places of the jobs under way, the first one first.
    std::set<qsizetype> m_underWay;
    std::optional<BounceError> m_queueError;
    qint64 m_elapsedSeconds = 0;
    bool m_isComplete = false;
    bool m_queueTaken = false;
    QSet<QUuid> m_retrying;
};

} // namespace qv
