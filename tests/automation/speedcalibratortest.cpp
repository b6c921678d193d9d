#include "support/logcapture.h"
#include "simcontrollertest.h"

#include <gtest/gtest.h>

#include <deque>

using namespace std::chrono_literals;

namespace {

class SpeedCalibratorTest : public qv::test::SimControllerTest {
protected:
    qv::test::LogCapture logs{&world.clock};

    // Each sample's "AXWindows" read takes the given time less the one tick
    // that the title read takes, so the samples come out exact.
    void answerWindowsIn(std::initializer_list<qv::Clock::Duration> samples)
    {
        auto queue = std::make_shared<std::deque<qv::Clock::Duration>>(samples);
        world.mac.configureApplication(world.logicPid(), [queue](qv::SimApplication &a) {
            a.axLatencyHook = [queue](const QString &request) {
                if (request != QStringLiteral("AXWindows") || queue->empty()) {
                    return qv::Clock::Duration::zero();
                }
                const auto sample = queue->front() - qv::VirtualClock::kTick;
                queue->pop_front();
                return sample;
            };
        });
    }
};

TEST_F(SpeedCalibratorTest, FactorIsTheMedianOverOneHundredMillisecondsWithinOneToFour)
{
    const struct {
        std::initializer_list<qv::Clock::Duration> samples;
        double factor;
        QString line;
    } cases[] = {
        {{80ms, 300ms, 120ms}, 1.2, QStringLiteral("[Timing] Logic AX median 120 ms, slowness factor 1.20")},
        {{10ms, 20ms, 900ms}, 1.0, QStringLiteral("[Timing] Logic AX median 20 ms, slowness factor 1.00")},
        {{100ms, 100ms, 100ms}, 1.0, QStringLiteral("[Timing] Logic AX median 100 ms, slowness factor 1.00")},
        {{100400us, 1ms, 2s}, 1.004, QStringLiteral("[Timing] Logic AX median 100 ms, slowness factor 1.00")},
        {{399600us, 399600us, 1ms}, 3.996, QStringLiteral("[Timing] Logic AX median 400 ms, slowness factor 4.00")},
        {{250ms, 250ms, 250ms}, 2.5, QStringLiteral("[Timing] Logic AX median 250 ms, slowness factor 2.50")},
        {{1s, 1s, 1s}, 4.0, QStringLiteral("[Timing] Logic AX median 1000 ms, slowness factor 4.00")},
    };
    for (const auto &testCase : cases) {
        answerWindowsIn(testCase.samples);
        controller.calibrateSlowness();
        EXPECT_NEAR(controller.slownessFactor(), testCase.factor, 1e-9) << testCase.line.toStdString();
        EXPECT_EQ(logs.messages().last(), testCase.line);
    }
}

TEST_F(SpeedCalibratorTest, AFasterLogicLowersAnEarlierFactor)
{
    answerWindowsIn({400ms, 400ms, 400ms});
    controller.calibrateSlowness();
    EXPECT_EQ(controller.slownessFactor(), 4.0);
    answerWindowsIn({50ms, 50ms, 50ms});
    controller.calibrateSlowness();
    EXPECT_EQ(controller.slownessFactor(), 1.0);
}

TEST_F(SpeedCalibratorTest, ReadsWindowsAndTheFirstTitleThreeTimes)
{
    world.mac.resetCounters();
    controller.calibrateSlowness();
    EXPECT_EQ(world.mac.counters().accessibilityCalls, 6u);

    // Without windows only the window list is read.
    world.logic.closeProject();
    world.mac.resetCounters();
    controller.calibrateSlowness();
    EXPECT_EQ(world.mac.counters().accessibilityCalls, 3u);

    // A refused read is timed all the same.
    world.mac.configure([](qv::SimKnobs &k) { k.trusted = false; });
    controller.calibrateSlowness();
    EXPECT_EQ(controller.slownessFactor(), 1.0);
    EXPECT_EQ(logs.messages().last(), QStringLiteral("[Timing] Logic AX median 0 ms, slowness factor 1.00"));
}

TEST_F(SpeedCalibratorTest, WithoutLogicTheFactorIsOneAndNothingIsAsked)
{
    answerWindowsIn({400ms, 400ms, 400ms});
    controller.calibrateSlowness();
    world.logic.quit();
    world.mac.resetCounters();
    controller.calibrateSlowness();
    EXPECT_EQ(controller.slownessFactor(), 1.0);
    EXPECT_EQ(logs.messages().last(), QStringLiteral("[Timing] Logic not running — using slowness factor 1.0"));
    EXPECT_EQ(world.mac.counters().accessibilityCalls, 0u);
}

TEST_F(SpeedCalibratorTest, MeasuresTheFirstLogicListed)
{
    const qv::ProcessId second = world.mac.launch(QStringLiteral("com.apple.logic10"), QStringLiteral("Logic Pro"));
    world.mac.configureApplication(second, [](qv::SimApplication &a) { a.axLatency = 1s; });
    world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.axLatency = 0ms; });
    controller.calibrateSlowness();
    EXPECT_EQ(controller.slownessFactor(), 1.0);
}

} // namespace
