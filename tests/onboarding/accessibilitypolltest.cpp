#include "coordinatorfixture.h"
#include "polllogline.h"

#include <QSignalSpy>

namespace qv::test {
namespace {

using namespace std::chrono_literals;

const QString kGranted = QStringLiteral("[AXPoll] trusted — calling onGranted()");
const QString kUntrustedTurn = QStringLiteral("[AXPoll] rawCode=-25211 trusted=0");
const QString kTrustedTurn = QStringLiteral("[AXPoll] rawCode=0 trusted=1");

class AccessibilityPollTest : public CoordinatorFixture {
protected:
    PollHandle startPolling(std::chrono::milliseconds interval)
    {
        return coordinator->startAccessibilityPolling(
            probe(), [this] { return trustAnswer(); }, [this] { ++granted; }, interval);
    }

    std::function<bool()> trustAnswer = [this] { return world.mac.accessibility().isProcessTrusted(false); };
    int granted = 0;
};

TEST_F(AccessibilityPollTest, AlreadyTrustedGrantsInTheFirstTurnWithoutWaiting)
{
    PollHandle poll = startPolling(60s);

    ASSERT_TRUE(qv::test::waitUntil([&] { return granted > 0; }));
    EXPECT_EQ(systemLog.lines(), QStringList({kPollStarted, kTrustedTurn, kGranted}));
    EXPECT_TRUE(coordinator->accessibilityGranted());
    EXPECT_FALSE(poll.isRunning());
    QTest::qWait(20);
    EXPECT_EQ(granted, 1);
    // The poll's lines are for the system log alone.
    for (const QString &message : logCapture.messages()) {
        EXPECT_FALSE(message.startsWith(QStringLiteral("[AXPoll]"))) << message.toStdString();
    }
}

TEST_F(AccessibilityPollTest, TrustGrantedWhilePollingIsSeenAtTheNextTurn)
{
    setTrusted(false);
    PollHandle poll = startPolling(5ms);
    ASSERT_TRUE(qv::test::waitUntil([&] { return systemLog.lines().count(kUntrustedTurn) >= 2; }));
    EXPECT_EQ(granted, 0);

    setTrusted(true);
    ASSERT_TRUE(qv::test::waitUntil([&] { return granted > 0; }));
    const QStringList lines = systemLog.lines();
    EXPECT_EQ(lines.first(), kPollStarted);
    EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({kTrustedTurn, kGranted}));
    EXPECT_EQ(lines.count(kPollStarted), 1);
    EXPECT_TRUE(coordinator->accessibilityGranted());
}

TEST_F(AccessibilityPollTest, OnlyTheTrustAnswerDecidesNotTheProbe)
{
    trustAnswer = [] { return false; };
    PollHandle poll = startPolling(2ms);

    ASSERT_TRUE(qv::test::waitUntil([&] { return systemLog.lines().count(QStringLiteral("[AXPoll] rawCode=0 trusted=0")) >= 3; }));
    EXPECT_TRUE(poll.isRunning());
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(coordinator->accessibilityGranted());
}

TEST_F(AccessibilityPollTest, CancelledInItsWaitExitsAtOnceAndNeverGrants)
{
    setTrusted(false);
    PollHandle poll = startPolling(60s);
    ASSERT_TRUE(qv::test::waitUntil([&] { return systemLog.lines().contains(kUntrustedTurn); }));

    poll.cancel();
    EXPECT_EQ(systemLog.lines(), QStringList({kPollStarted, kUntrustedTurn, kPollCancelled}));
    setTrusted(true);
    QTest::qWait(20);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(systemLog.lines().size(), 3);
}

TEST_F(AccessibilityPollTest, DestroyingTheHandleDropsATurnInFlight)
{
    automation.hold();
    std::optional<PollHandle> poll = startPolling(60s);
    ASSERT_TRUE(qv::test::waitUntil([&] { return automation.heldCount() == 1; }));

    poll.reset();
    automation.release();
    QTest::qWait(20);
    EXPECT_EQ(systemLog.lines(), QStringList({kPollStarted, kPollCancelled}));
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(coordinator->accessibilityGranted());
}

TEST_F(AccessibilityPollTest, CoordinatorGoneAtStartDoesNothing)
{
    PollHandle poll = startPolling(5ms);
    coordinator.reset();
    QTest::qWait(20);

    EXPECT_TRUE(systemLog.lines().isEmpty());
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(poll.isRunning());
}

} // namespace
} // namespace qv::test
