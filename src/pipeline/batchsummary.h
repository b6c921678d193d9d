#pragma once

#include <QList>
#include <QStringList>

namespace qv {

struct BounceJob;

// The values of "batch_bounce_completed" for the jobs of a batch.
struct BatchSummary {
    int totalStems = 0;
    int succeededStems = 0;
    int failedStems = 0;
    // Seconds, summed over the jobs that have both a start and a completion time.
    double totalDuration = 0;
    // In queue order.
    QStringList stemNames;

    static BatchSummary of(const QList<BounceJob> &jobs);

    friend bool operator==(const BatchSummary &, const BatchSummary &) = default;
};

} // namespace qv
