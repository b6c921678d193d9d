#include "coordinatorfixture.h"

#include "automation/logicversiondetector.h"
#include "automation/projectnamedetector.h"

#include <QSignalSpy>

namespace qv::test {
namespace {

using namespace std::chrono_literals;

class LogicDetectionTest : public CoordinatorFixture {
protected:
    LogicDetectionTest() { world.logic.quit(); }

    PollHandle startDetection(std::chrono::milliseconds interval, std::chrono::milliseconds pause)
    {
        return coordinator->startLogicDetection(
            [this] { return detector.isLogicRunning(); },
            [this] { return ProjectNameDetector(world.mac.workspace(), world.mac.accessibility()).detectProjectName(); },
            interval, pause, [this] { ++detected; });
    }

    LogicVersionDetector detector{world.mac.workspace(), world.mac.bundleInfo()};
    int detected = 0;
};

TEST_F(LogicDetectionTest, FollowsLogicUntilAProjectIsFoundAndReportsItAfterThePause)
{
    QList<LogicDetectionStatus> written;
    QObject::connect(coordinator.get(), &OnboardingCoordinator::logicStatusChanged,
                     [&] { written.append(coordinator->logicStatus()); });
    PollHandle poll = startDetection(5ms, 300ms);

    ASSERT_TRUE(qv::test::waitUntil([&] { return written.size() >= 3; }));
    EXPECT_EQ(written.count(LogicDetectionStatus::waiting()), written.size()) << "one write per turn";

    world.logic.launch(false);
    ASSERT_TRUE(qv::test::waitUntil([&] { return written.last() == LogicDetectionStatus::logicRunning(); }));

    world.logic.openProject();
    const auto found = LogicDetectionStatus::projectDetected(world.logic.project().name);
    ASSERT_TRUE(qv::test::waitUntil([&] { return written.last() == found; }));
    EXPECT_EQ(detected, 0) << "reported only after the pause";
    const qsizetype writes = written.size();

    ASSERT_TRUE(qv::test::waitUntil([&] { return detected > 0; }));
    QTest::qWait(30);
    EXPECT_EQ(detected, 1);
    EXPECT_EQ(written.size(), writes) << "no turn after the report";
    EXPECT_FALSE(poll.isRunning());
}

TEST_F(LogicDetectionTest, CancelledInThePauseNeverReportsAndKeepsTheStatus)
{
    world.logic.launch();
    PollHandle poll = startDetection(5ms, 60s);
    const auto found = LogicDetectionStatus::projectDetected(world.logic.project().name);
    ASSERT_TRUE(qv::test::waitUntil([&] { return coordinator->logicStatus() == found; }));

    poll.cancel();
    QTest::qWait(20);
    EXPECT_EQ(detected, 0);
    EXPECT_EQ(coordinator->logicStatus(), found);
}

TEST_F(LogicDetectionTest, CoordinatorGoneMidTurnAppliesNothing)
{
    automation.hold();
    PollHandle poll = startDetection(5ms, 5ms);
    ASSERT_TRUE(qv::test::waitUntil([&] { return automation.heldCount() == 1; }));

    coordinator.reset();
    automation.release();
    QTest::qWait(20);
    EXPECT_EQ(detected, 0);
    EXPECT_FALSE(poll.isRunning());
}

} // namespace
} // namespace qv::test
