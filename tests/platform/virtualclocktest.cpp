#include "platform/virtualclock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace std::chrono_literals;
using qv::VirtualClock;

TEST(VirtualClock, SleepAdvancesTimeAndRunsDueReactionsInOrder)
{
    VirtualClock clock;
    const auto start = clock.now();
    std::vector<int> order;
    clock.schedule(start + 2s, [&] { order.push_back(2); });
    clock.schedule(start + 1s, [&] { order.push_back(1); });
    clock.schedule(start + 1s, [&] { order.push_back(11); });
    clock.schedule(start + 5s, [&] { order.push_back(5); });

    EXPECT_TRUE(clock.sleepFor(3s));
    EXPECT_EQ(clock.now() - start, 3s);
    EXPECT_EQ(order, (std::vector<int>{1, 11, 2}));
    EXPECT_EQ(clock.pendingReactions(), 1u);
}

TEST(VirtualClock, ReactionSeesItsOwnDueTimeAndMayScheduleMore)
{
    VirtualClock clock;
    const auto start = clock.now();
    qv::Clock::Duration seenAt{};
    clock.scheduleAfter(1s, [&] {
        clock.scheduleAfter(500ms, [&] { seenAt = clock.now() - start; });
    });
    clock.sleepFor(2s);
    EXPECT_EQ(seenAt, 1500ms);
}

TEST(VirtualClock, StopFromReactionEndsSleepAtThatTime)
{
    VirtualClock clock;
    const auto start = clock.now();
    std::stop_source stop;
    clock.scheduleAfter(4s, [&] { stop.request_stop(); });
    EXPECT_FALSE(clock.sleepFor(600s, stop.get_token()));
    EXPECT_EQ(clock.now() - start, 4s);
}

TEST(VirtualClock, EverySleepCostsAtLeastOneTick)
{
    VirtualClock clock;
    std::stop_source stopped;
    stopped.request_stop();
    const auto start = clock.now();
    EXPECT_FALSE(clock.sleepFor(1s, stopped.get_token()));
    EXPECT_TRUE(clock.sleepFor(0s));
    EXPECT_EQ(clock.now() - start, 2 * VirtualClock::kTick);
}

TEST(VirtualClock, WallTimeFollowsVirtualTime)
{
    const QDateTime wallStart(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
    VirtualClock clock(wallStart);
    clock.advance(90s);
    EXPECT_EQ(clock.wallNow(), wallStart.addSecs(90));
}
