#include "onboarding/logicdetection.h"

#include "onboarding/onboardingcoordinator.h"

namespace qv {

namespace {

struct LogicSighting {
    bool running = false;
    std::optional<QString> projectName;
};

} // namespace

LogicDetection::LogicDetection(OnboardingCoordinator &coordinator, Executor &automation, Executor &gui,
                               std::function<bool()> isLogicRunning,
                               std::function<std::optional<QString>()> readProjectName,
                               std::chrono::milliseconds interval, std::chrono::milliseconds pause,
                               std::function<void()> onDetected)
    : OnboardingPoll(coordinator, automation, gui)
    , m_isLogicRunning(std::move(isLogicRunning))
    , m_readProjectName(std::move(readProjectName))
    , m_interval(interval)
    , m_pause(pause)
    , m_onDetected(std::move(onDetected))
{
    start();
}

void LogicDetection::begin()
{
    turn();
}

void LogicDetection::turn()
{
    runTurn(
        [isLogicRunning = m_isLogicRunning, readProjectName = m_readProjectName] {
            LogicSighting sighting;
            sighting.running = isLogicRunning();
            if (sighting.running) {
                sighting.projectName = readProjectName();
            }
            return sighting;
        },
        [this](const LogicSighting &sighting) {
            if (!sighting.running) {
                coordinator()->setLogicStatus(LogicDetectionStatus::waiting());
            } else if (!sighting.projectName) {
                coordinator()->setLogicStatus(LogicDetectionStatus::logicRunning());
            } else {
                coordinator()->setLogicStatus(LogicDetectionStatus::projectDetected(*sighting.projectName));
                waitThen(m_pause, [this] {
                    finish();
                    // Last: reporting moves the flow on, which lets this poll go.
                    const std::function<void()> onDetected = m_onDetected;
                    onDetected();
                });
                return;
            }
            waitThen(m_interval, [this] { turn(); });
        });
}

} // namespace qv
