#include "platform/realclock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;

TEST(RealClock, StopEndsASleepAtOnce)
{
    qv::RealClock clock;
    std::stop_source stop;
    std::jthread stopper([&] {
        std::this_thread::sleep_for(20ms);
        stop.request_stop();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(clock.sleepFor(60s, stop.get_token()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST(RealClock, SpeedUpShortensRealWaits)
{
    qv::RealClock clock(1000.0);
    const auto start = clock.now();
    const auto realStart = std::chrono::steady_clock::now();
    EXPECT_TRUE(clock.sleepFor(20s));
    EXPECT_GE(clock.now() - start, 20s);
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, 5s);
}

TEST(RealClock, ScheduledReactionRunsOnItsOwn)
{
    qv::RealClock clock;
    std::atomic<bool> ran = false;
    clock.scheduleAfter(10ms, [&] { ran = true; });
    for (int i = 0; i < 500 && !ran; ++i) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(ran);
}

TEST(RealClock, FactorsBeyondItsRangeSaturateInsteadOfOverflowing)
{
    constexpr auto aYear = std::chrono::hours(24 * 365);
    qv::RealClock fast(1e300);
    const auto realStart = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(1ms);
    const auto first = fast.now();
    std::this_thread::sleep_for(1ms);
    EXPECT_GT(first - realStart, 50 * aYear) << "reads far ahead";
    EXPECT_GE(fast.now(), first) << "never runs backwards";
    EXPECT_TRUE(fast.sleepFor(aYear));
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, 5s);

    qv::RealClock slow(1e-300);
    std::stop_source stop;
    std::jthread stopper([&] {
        std::this_thread::sleep_for(20ms);
        stop.request_stop();
    });
    EXPECT_FALSE(slow.sleepFor(1s, stop.get_token())) << "a second lasts longer than the test";
    EXPECT_LT(slow.now() - realStart, 1s);
}
