#include "pipeline/batchsummary.h"

#include "model/bouncejob.h"

namespace qv {

BatchSummary BatchSummary::of(const QList<BounceJob> &jobs)
{
    BatchSummary summary;
    summary.totalStems = int(jobs.size());
    for (const BounceJob &job : jobs) {
        const BounceJobStatus::Kind status = job.status.kind();
        summary.succeededStems += status == BounceJobStatus::Kind::done ? 1 : 0;
        summary.failedStems += status == BounceJobStatus::Kind::failed ? 1 : 0;
        summary.totalDuration += job.duration().value_or(0);
        summary.stemNames.append(job.stemGroup.name);
    }
    return summary;
}

} // namespace qv
