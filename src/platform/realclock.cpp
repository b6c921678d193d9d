#include "platform/realclock.h"

namespace qv {

RealClock::RealClock(double speedUp)
    : m_speedUp(speedUp > 0 ? speedUp : 1.0)
    , m_realStart(std::chrono::steady_clock::now())
    , m_wallStart(QDateTime::currentDateTimeUtc())
{
}

RealClock::~RealClock()
{
    if (m_timer.joinable()) {
        m_timer.request_stop();
        m_timerWake.notify_all();
        m_timer.join();
    }
}

Clock::TimePoint RealClock::now() const
{
    const auto real = std::chrono::steady_clock::now() - m_realStart;
    const auto scaled = std::chrono::duration_cast<Duration>(real * m_speedUp);
    return m_realStart + scaled;
}

QDateTime RealClock::wallNow() const
{
    if (m_speedUp == 1.0) {
        return QDateTime::currentDateTimeUtc();
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now() - m_realStart);
    return m_wallStart.addMSecs(elapsed.count());
}

std::chrono::steady_clock::duration RealClock::toReal(Duration scaled) const
{
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(scaled / m_speedUp);
}

bool RealClock::sleepFor(Duration duration, std::stop_token stop)
{
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, toReal(std::max(duration, Duration::zero())), [] { return false; });
    return !stop.stop_requested();
}

void RealClock::schedule(TimePoint at, std::function<void()> reaction)
{
    std::lock_guard lock(m_mutex);
    m_reactions.emplace(std::make_pair(at, m_sequence++), std::move(reaction));
    if (!m_timer.joinable()) {
        m_timer = std::jthread([this](std::stop_token stop) { runTimer(stop); });
    }
    m_timerWake.notify_all();
}

void RealClock::runTimer(std::stop_token stop)
{
    std::unique_lock lock(m_mutex);
    while (!stop.stop_requested()) {
        if (m_reactions.empty()) {
            m_timerWake.wait(lock, stop, [this] { return !m_reactions.empty(); });
            continue;
        }
        auto next = m_reactions.begin();
        const TimePoint due = next->first.first;
        const TimePoint current = now();
        if (due > current) {
            // Wakes early when an earlier reaction is scheduled.
            m_timerWake.wait_for(lock, stop, toReal(due - current),
                                 [this, due] { return m_reactions.begin()->first.first < due; });
            continue;
        }
        auto reaction = std::move(next->second);
        m_reactions.erase(next);
        lock.unlock();
        reaction();
        lock.lock();
    }
}

} // namespace qv
