#include "platform/realclock.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The clock reads no further than this from its start and sleeps no longer:
// far beyond any wait, and far enough inside a nanosecond count that a
// deadline added to a reading still fits.
constexpr std::chrono::nanoseconds kFarthest = std::chrono::hours(24 * 365 * 100);

// A scaled span in nanoseconds, saturated at the farthest the clock reads.
std::chrono::nanoseconds saturated(double nanoseconds)
{
    const double farthest = double(kFarthest.count());
    return std::chrono::nanoseconds(std::llround(std::clamp(nanoseconds, -farthest, farthest)));
}

} // namespace

RealClock::RealClock(double speedUp)
    : m_speedUp(std::isfinite(speedUp) && speedUp > 0 ? speedUp : 1.0)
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
    const auto real = std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - m_realStart);
    return m_realStart + saturated(double(real.count()) * m_speedUp);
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
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(saturated(double(scaled.count()) / m_speedUp));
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
