#pragma once

#include "onboarding/onboardingpoll.h"

#include <QString>

#include <optional>

namespace qv {

// Watches for Logic Pro and its open project, the first time at once and then
// every interval, writing what it found to the coordinator's logicStatus at
// every turn. Once a project name is read it waits the pause, calls onDetected
// unless cancelled meanwhile, and ends.
class LogicDetection final : public OnboardingPoll {
    Q_OBJECT

public:
    LogicDetection(OnboardingCoordinator &coordinator, Executor &automation, Executor &gui,
                   std::function<bool()> isLogicRunning,
                   std::function<std::optional<QString>()> readProjectName, std::chrono::milliseconds interval,
                   std::chrono::milliseconds pause, std::function<void()> onDetected);

private:
    void begin() override;
    void turn();

    std::function<bool()> m_isLogicRunning;
    std::function<std::optional<QString>()> m_readProjectName;
    std::chrono::milliseconds m_interval;
    std::chrono::milliseconds m_pause;
    std::function<void()> m_onDetected;
};

} // namespace qv
