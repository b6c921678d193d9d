#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>
#include <stop_token>

namespace qv {

// Time as the system sees it. Every wait goes through sleepFor so that tests can
// run on virtual time and a stop request ends any wait at once.
class Clock {
public:
    using Duration = std::chrono::nanoseconds;
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;

    // Monotonic time, for deadlines and measurements.
    virtual TimePoint now() const = 0;
    // Calendar time in UTC, for dates and file times.
    virtual QDateTime wallNow() const = 0;
    // Returns true when the whole duration passed, false when a stop ended it.
    virtual bool sleepFor(Duration duration, std::stop_token stop = {}) = 0;
    // Runs the reaction at (or soon after) the given time. On the virtual clock
    // it runs on the thread whose sleep passes that time.
    virtual void schedule(TimePoint at, std::function<void()> reaction) = 0;

    void scheduleAfter(Duration delay, std::function<void()> reaction)
    {
        schedule(now() + delay, std::move(reaction));
    }
};

// Seconds as a double, the form durations take in log lines and reports.
inline double toSeconds(Clock::Duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

inline Clock::Duration fromSeconds(double seconds)
{
    return std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds));
}

} // namespace qv
