#pragma once

#include "platform/clock.h"

#include <map>
#include <mutex>

namespace qv {

// Deterministic time for tests and the simulator: sleeping advances time at
// once and runs, on the sleeping thread, every reaction that falls due.
// Every sleep costs at least one tick, so a deadline loop always ends.
class VirtualClock : public Clock {
public:
    static constexpr Duration kTick = std::chrono::microseconds(1);

    explicit VirtualClock(QDateTime wallStart = QDateTime(QDate(2026, 3, 14), QTime(10, 0), Qt::UTC));

    TimePoint now() const override;
    QDateTime wallNow() const override;
    bool sleepFor(Duration duration, std::stop_token stop = {}) override;
    void schedule(TimePoint at, std::function<void()> reaction) override;

    // Moves time forward as a sleep would; the simulator charges its latencies here.
    void advance(Duration duration);
    // Runs the reactions already due without moving time.
    void runDue();
    std::size_t pendingReactions() const;

private:
    // Runs due reactions up to the target; false when the stop ended it early.
    bool runUntil(TimePoint target, const std::stop_token &stop);

    mutable std::mutex m_mutex;
    TimePoint m_now;
    QDateTime m_wallStart;
    // Keyed by due time and then by scheduling order, so equal times keep FIFO order.
    std::map<std::pair<TimePoint, quint64>, std::function<void()>> m_reactions;
    quint64 m_sequence = 0;
};

} // namespace qv
