#pragma once

#include "model/bouncejob.h"

#include <QString>

namespace qv {

// What one job's row of the progress sheet shows.
struct JobRow {
    enum class Icon { pendingDot, spinner, done, skipped, failed };
    enum class Tone { secondary, warning, error };
    enum class Trailing { none, skip, retry, spinner, duration };

    QString name;
    Icon icon = Icon::pendingDot;
    QString statusLine; // empty: no line
    Tone tone = Tone::secondary;
    Trailing trailing = Trailing::none;
    QString durationText;

    // Retry is offered once the sheet has seen its batch complete, so that a
    // retry never waits behind the jobs still to run.
    static JobRow of(const BounceJob &job, bool batchComplete, bool isRetrying);
};

} // namespace qv
