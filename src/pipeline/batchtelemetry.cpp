#include "pipeline/batchtelemetry.h"

#include "pipeline/batchsummary.h"
#include "pipeline/bouncecompletedevent.h"
#include "pipeline/telemetry.h"

namespace qv {

BatchTelemetry::BatchTelemetry(Telemetry &telemetry)
    : m_telemetry(telemetry)
{
}

void BatchTelemetry::sendBounceCompletedEvent(const BounceJob &job, int queueSize, const AppStateSnapshot &state) const
{
    const BounceCompletedEvent event = BounceCompletedEvent::of(job, queueSize, state);
    m_telemetry.trackBounceCompleted(event.stemName, event.durationSeconds, event.format, event.sampleRate,
                                     event.bitDepth, event.stemCount);
}

void BatchTelemetry::summarizeBatch(const QList<BounceJob> &jobs) const
{
    sendBatchCompletedEvent(BatchSummary::of(jobs));
}

void BatchTelemetry::sendBatchCompletedEvent(const BatchSummary &summary) const
{
    m_telemetry.trackBatchBounceCompleted(summary.totalStems, summary.succeededStems, summary.failedStems,
                                          summary.totalDuration, summary.stemNames);
}

} // namespace qv
