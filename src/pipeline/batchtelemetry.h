#pragma once

#include <QList>

namespace qv {

class AppStateSnapshot;
class Telemetry;
struct BatchSummary;
struct BounceJob;

// The bounce events of the orchestrator: it hands over the jobs, and the
// values are collected here and sent through the telemetry. Never fails; the
// telemetry sends in its own time, or not at all when analytics is off.
class BatchTelemetry {
public:
    explicit BatchTelemetry(Telemetry &telemetry);

    // "bounce_completed" for a recorded job, from a queue of queueSize jobs.
    void sendBounceCompletedEvent(const BounceJob &job, int queueSize, const AppStateSnapshot &state) const;
    // "batch_bounce_completed" for the jobs of a finished batch.
    void summarizeBatch(const QList<BounceJob> &jobs) const;
    void sendBatchCompletedEvent(const BatchSummary &summary) const;

private:
    Telemetry &m_telemetry;
};

} // namespace qv
