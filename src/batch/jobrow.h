#pragma once

#include "model/bouncejob.h"
#include "ui/palette.h"

#include <QString>

namespace qv {

// What one job's row of the progress sheet shows.
struct JobRow {
    enum class Icon { pendingDot, spinner, done, skipped, failed };
    enum class Trailing { none, skip, retry, spinner, duration };

    // Whether a failed job can be retried from the sheet. Not while its batch
    // runs, so that a retry never waits behind the jobs still to run; and not
    // once another batch has taken the orchestrator's queue, which then no
    // longer holds the job.
    enum class Retry { notYet, offered, gone };

    QString name;
    Icon icon = Icon::pendingDot;
    QString statusLine; // empty: no line
    ColorRole statusRole = ColorRole::secondary;
    Trailing trailing = Trailing::none;
    // The Skip or Retry button: off, with the reason as its tool tip, when it can do nothing.
    bool actionEnabled = true;
    QString actionToolTip;
    QString durationText;

    static JobRow of(const BounceJob &job, Retry retry, bool isRetrying);

    friend bool operator==(const JobRow &, const JobRow &) = default;
};

} // namespace qv
