#include "onboarding/onboardingcoordinator.h"

#include "onboarding/accessibilitypoll.h"
#include "onboarding/logicdetection.h"
#include "onboarding/onboardingorder.h"
#include "platform/keyvaluestore.h"
#include "platform/threadaffinity.h"

namespace qv {

OnboardingCoordinator::OnboardingCoordinator(KeyValueStore &defaults, SystemLog &systemLog, Executor &automation,
                                             Executor &gui, QObject *parent)
    : OnboardingCompletion(parent)
    , m_defaults(defaults)
    , m_systemLog(systemLog)
    , m_automation(automation)
    , m_gui(gui)
    , m_currentScreenIndex(OnboardingOrder::placeOf(OnboardingScreen::welcome)
                           + (defaults.value(kCompleteKey).toBool() ? 1 : 0))
{
}

std::optional<OnboardingScreen> OnboardingCoordinator::currentScreen() const
{
    const std::optional<OnboardingOrder::Step> step = OnboardingOrder::stepAt(m_currentScreenIndex);
    if (!step) {
        return std::nullopt;
    }
    return step->screen;
}

void OnboardingCoordinator::advance(OnboardingScreen from)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    if (OnboardingOrder::placeOf(from) != m_currentScreenIndex) {
        return;
    }
    ++m_currentScreenIndex;
    Q_EMIT currentScreenIndexChanged();
}

void OnboardingCoordinator::complete()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    m_defaults.setValue(kCompleteKey, true);
    if (m_isComplete) {
        return;
    }
    m_isComplete = true;
    Q_EMIT isCompleteChanged();
}

void OnboardingCoordinator::setAccessibilityGranted()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    if (m_accessibilityGranted) {
        return;
    }
    m_accessibilityGranted = true;
    Q_EMIT accessibilityGrantedChanged();
}

void OnboardingCoordinator::setLogicStatus(LogicDetectionStatus status)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    m_logicStatus = std::move(status);
    Q_EMIT logicStatusChanged();
}

void OnboardingCoordinator::setSuggestedGroups(QList<StemGroup> groups)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    m_suggestedGroups = std::move(groups);
    Q_EMIT suggestedGroupsChanged();
}

PollHandle OnboardingCoordinator::startAccessibilityPolling(AccessibilityProbe probe, std::function<bool()> trustCheck,
                                                            std::function<void()> onGranted,
                                                            std::chrono::milliseconds interval)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    return PollHandle(new AccessibilityPoll(*this, m_automation, m_gui, probe, std::move(trustCheck), std::move(onGranted),
                                            interval));
}

PollHandle OnboardingCoordinator::startLogicDetection(std::function<bool()> isLogicRunning,
                                                      std::function<std::optional<QString>()> readProjectName,
                                                      std::chrono::milliseconds interval,
                                                      std::chrono::milliseconds pause, std::function<void()> onDetected)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    return PollHandle(new LogicDetection(*this, m_automation, m_gui, std::move(isLogicRunning), std::move(readProjectName),
                                         interval, pause, std::move(onDetected)));
}

} // namespace qv
