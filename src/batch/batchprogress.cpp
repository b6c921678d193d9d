#include "batch/batchprogress.h"

#include "batch/timetext.h"

#include <QFileInfo>

namespace qv {

void BatchProgress::start(const QList<BounceJob> &queue)
{
    takeJobs(queue);
}

bool BatchProgress::apply(const OrchestratorSnapshot &snapshot)
{
    takeJobs(snapshot.queue);
    m_queueError = snapshot.queueError;
    if (snapshot.state != OrchestratorState::idle || m_jobs.isEmpty() || m_isComplete) {
        return false;
    }
    m_isComplete = true;
    return true;
}

bool BatchProgress::otherBatchSeen()
{
    if (m_queueTaken || !m_isComplete) {
        return false;
    }
    m_queueTaken = true;
    return true;
}

void BatchProgress::tick()
{
    if (!m_isComplete) {
        ++m_elapsedSeconds;
    }
}

void BatchProgress::setRetrying(const QUuid &jobId, bool retrying)
{
    if (retrying) {
        m_retrying.insert(jobId);
    } else {
        m_retrying.remove(jobId);
    }
}

JobRow::Retry BatchProgress::retryOffer() const
{
    if (!m_isComplete) {
        return JobRow::Retry::notYet;
    }
    return m_queueTaken ? JobRow::Retry::gone : JobRow::Retry::offered;
}

int BatchProgress::done() const
{
    return countOf(BounceJobStatus::Kind::done);
}

int BatchProgress::failed() const
{
    return countOf(BounceJobStatus::Kind::failed);
}

int BatchProgress::pending() const
{
    return countOf(BounceJobStatus::Kind::pending);
}

double BatchProgress::fraction() const
{
    if (m_jobs.isEmpty()) {
        return 0;
    }
    const int finished = done() + failed() + countOf(BounceJobStatus::Kind::skipped);
    return double(finished) / double(m_jobs.size());
}

std::optional<QUuid> BatchProgress::activeJobId() const
{
    if (m_underWay.empty()) {
        return std::nullopt;
    }
    return m_jobs.at(*m_underWay.begin()).id;
}

std::optional<QUrl> BatchProgress::outputFolder() const
{
    for (const BounceJob &job : m_jobs) {
        if (job.outputURL) {
            return QUrl::fromLocalFile(QFileInfo(job.outputURL->toLocalFile()).absolutePath());
        }
    }
    return std::nullopt;
}

QString BatchProgress::progressTitle() const
{
    return QStringLiteral("Bouncing %1 Stems · ").arg(m_jobs.size()) + TimeText::elapsed(m_elapsedSeconds);
}

QString BatchProgress::progressDetail() const
{
    return QStringLiteral("%1 of %2 stems bounced").arg(done()).arg(m_jobs.size());
}

QString BatchProgress::summaryTitle() const
{
    if (failed() > 0) {
        return QStringLiteral("Completed with errors · %1 done, %2 failed").arg(done()).arg(failed());
    }
    return QStringLiteral("Done · %1 stems · ").arg(done()) + totalDurationText();
}

QString BatchProgress::footerCounts() const
{
    return QStringLiteral("%1 done · %2 failed · %3 pending").arg(done()).arg(failed()).arg(pending());
}

QString BatchProgress::escapeHint() const
{
    return m_isComplete ? QStringLiteral("Press Esc to close") : QStringLiteral("Press Esc to cancel");
}

QString BatchProgress::notificationBody() const
{
    const QString counts = failed() > 0 ? QStringLiteral("%1 done, %2 failed · ").arg(done()).arg(failed())
                                        : QStringLiteral("%1 stems bounced · ").arg(done());
    return counts + totalDurationText();
}

void BatchProgress::takeJobs(const QList<BounceJob> &queue)
{
    m_changed.clear();
    if (queue.isSharedWith(m_jobs)) {
        return;
    }
    if (queue.size() != m_jobs.size()) {
        m_jobs = queue;
        m_counts.clear();
        m_underWay.clear();
        for (qsizetype index = 0; index < m_jobs.size(); ++index) {
            tally(index, 1);
            m_changed.append(index);
        }
        return;
    }
    for (qsizetype index = 0; index < queue.size(); ++index) {
        if (!(m_jobs.at(index) == queue.at(index))) {
            tally(index, -1);
            m_jobs[index] = queue.at(index);
            tally(index, 1);
            m_changed.append(index);
        }
    }
}

void BatchProgress::tally(qsizetype index, int by)
{
    const BounceJobStatus &status = m_jobs.at(index).status;
    m_counts[status.kind()] += by;
    if (status.isUnderWay()) {
        if (by > 0) {
            m_underWay.insert(index);
        } else {
            m_underWay.erase(index);
        }
    }
}

int BatchProgress::countOf(BounceJobStatus::Kind kind) const
{
    const auto found = m_counts.find(kind);
    return found == m_counts.end() ? 0 : found->second;
}

QString BatchProgress::totalDurationText() const
{
    return TimeText::elapsed(static_cast<qint64>(BatchSummary::of(m_jobs).totalDuration));
}

} // namespace qv
