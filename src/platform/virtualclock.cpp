#include "platform/virtualclock.h"

namespace qv {

namespace {
const Clock::TimePoint kStart = Clock::TimePoint(std::chrono::hours(1));
}

VirtualClock::VirtualClock(QDateTime wallStart)
    : m_now(kStart)
    , m_wallStart(std::move(wallStart))
{
}

Clock::TimePoint VirtualClock::now() const
{
    std::lock_guard lock(m_mutex);
    return m_now;
}

QDateTime VirtualClock::wallNow() const
{
    std::lock_guard lock(m_mutex);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(m_now - kStart);
    return m_wallStart.addMSecs(elapsed.count());
}

bool VirtualClock::sleepFor(Duration duration, std::stop_token stop)
{
    if (stop.stop_requested()) {
        advance(kTick);
        return false;
    }
    const TimePoint start = now();
    if (runUntil(start + std::max(duration, Duration(kTick)), stop)) {
        return true;
    }
    if (now() == start) {
        advance(kTick);
    }
    return false;
}

void VirtualClock::schedule(TimePoint at, std::function<void()> reaction)
{
    std::lock_guard lock(m_mutex);
    m_reactions.emplace(std::make_pair(at, m_sequence++), std::move(reaction));
}

void VirtualClock::advance(Duration duration)
{
    runUntil(now() + std::max(duration, Duration(kTick)), {});
}

void VirtualClock::runDue()
{
    runUntil(now(), {});
}

std::size_t VirtualClock::pendingReactions() const
{
    std::lock_guard lock(m_mutex);
    return m_reactions.size();
}

bool VirtualClock::runUntil(TimePoint target, const std::stop_token &stop)
{
    for (;;) {
        std::function<void()> reaction;
        {
            std::lock_guard lock(m_mutex);
            auto next = m_reactions.begin();
            if (next == m_reactions.end() || next->first.first > target) {
                m_now = std::max(m_now, target);
                return true;
            }
            m_now = std::max(m_now, next->first.first);
            reaction = std::move(next->second);
            m_reactions.erase(next);
        }
        reaction();
        if (stop.stop_requested()) {
            return false;
        }
    }
}

} // namespace qv
