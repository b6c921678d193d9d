#pragma once

#include "platform/clock.h"

#include <vector>

namespace qv::test {

// Passes everything to another clock and keeps the length of every sleep
// asked of it, so a test can read off exactly which waits a caller made.
class RecordingClock : public Clock {
public:
    explicit RecordingClock(Clock &inner)
        : m_inner(inner)
    {
    }

    TimePoint now() const override { return m_inner.now(); }
    QDateTime wallNow() const override { return m_inner.wallNow(); }
    bool sleepFor(Duration duration, std::stop_token stop = {}) override
    {
        m_sleeps.push_back(duration);
        return m_inner.sleepFor(duration, std::move(stop));
    }
    void schedule(TimePoint at, std::function<void()> reaction) override { m_inner.schedule(at, std::move(reaction)); }

    const std::vector<Duration> &sleeps() const { return m_sleeps; }
    void clear() { m_sleeps.clear(); }

private:
    Clock &m_inner;
    std::vector<Duration> m_sleeps;
};

} // namespace qv::test
