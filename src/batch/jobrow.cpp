#include "batch/jobrow.h"

#include "batch/timetext.h"
#include "ui/plaintext.h"

namespace qv {

JobRow JobRow::of(const BounceJob &job, Retry retry, bool isRetrying)
{
    JobRow row;
    row.name = job.stemGroup.name;
    if (job.status.isUnderWay()) {
        row.icon = Icon::spinner;
    }
    switch (job.status.kind()) {
    case BounceJobStatus::Kind::pending:
        row.trailing = Trailing::skip;
        break;
    case BounceJobStatus::Kind::soling:
        row.statusLine = QStringLiteral("Soloing tracks…");
        break;
    case BounceJobStatus::Kind::bouncing:
        row.statusLine = QStringLiteral("Bouncing…");
        break;
    case BounceJobStatus::Kind::completing:
        row.statusLine = QStringLiteral("Waiting for file…");
        break;
    case BounceJobStatus::Kind::done:
        row.icon = Icon::done;
        row.statusLine = inWrittenOrder(job.resolvedFileName.value_or(QString()));
        if (const std::optional<double> duration = job.duration()) {
            row.trailing = Trailing::duration;
            row.durationText = TimeText::rowDuration(*duration);
        }
        break;
    case BounceJobStatus::Kind::skipped:
        row.icon = Icon::skipped;
        row.statusLine = job.skipReason.value_or(QString());
        row.statusRole = ColorRole::warning;
        break;
    case BounceJobStatus::Kind::failed:
        row.icon = Icon::failed;
        // A failure may name the file or folder it left behind.
        row.statusLine = inWrittenOrder(job.status.errorCode());
        row.statusRole = ColorRole::error;
        if (isRetrying) {
            row.trailing = Trailing::spinner;
        } else if (retry != Retry::notYet) {
            row.trailing = Trailing::retry;
            row.actionEnabled = retry == Retry::offered;
            if (!row.actionEnabled) {
                row.actionToolTip = QStringLiteral("Another batch has started since this one ended, so this stem can "
                                                   "no longer be retried here. Start a new bounce from the editor "
                                                   "instead.");
            }
        }
        break;
    }
    return row;
}

} // namespace qv
