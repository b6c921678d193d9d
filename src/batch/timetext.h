#pragma once

#include <QString>

namespace qv {

// The progress sheet's times. A negative time (the wall clock stepped back
// during a job) reads as no time at all.
class TimeText {
public:
    // "m:ss" below an hour, "h:mm:ss" from then on.
    static QString elapsed(qint64 seconds);
    // A job's duration cut to whole seconds as "m:ss"; the minutes go past 59.
    static QString rowDuration(double seconds);
};

} // namespace qv
