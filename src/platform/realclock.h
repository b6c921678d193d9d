#pragma once

#include "platform/clock.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace qv {

// Wall-clock time, optionally running faster than real time for demos: with a
// speed-up of 10, a 600 s wait takes one real minute and the clock reads as if
// the full 600 s had passed. Readings and waits that a factor would take
// beyond a century stop there rather than overflow.
class RealClock : public Clock {
public:
    explicit RealClock(double speedUp = 1.0);
    ~RealClock() override;

    TimePoint now() const override;
    QDateTime wallNow() const override;
    bool sleepFor(Duration duration, std::stop_token stop = {}) override;
    void schedule(TimePoint at, std::function<void()> reaction) override;

private:
    std::chrono::steady_clock::duration toReal(Duration scaled) const;
    void runTimer(std::stop_token stop);

    const double m_speedUp;
    const std::chrono::steady_clock::time_point m_realStart;
    const QDateTime m_wallStart;

    std::mutex m_mutex;
    std::condition_variable_any m_timerWake;
    std::map<std::pair<TimePoint, quint64>, std::function<void()>> m_reactions;
    quint64 m_sequence = 0;
    std::jthread m_timer;
};

} // namespace qv
