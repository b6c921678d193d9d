#pragma once

#include "app/onboardingcompletion.h"
#include "automation/accessibilityprobe.h"
#include "model/stemgroup.h"
#include "onboarding/logicdetectionstatus.h"
#include "onboarding/onboardingscreen.h"
#include "onboarding/pollhandle.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace qv {

class Executor;
class KeyValueStore;
class SystemLog;

// The onboarding's observable state, shared by every window for the whole
// run: the screen shown, whether the flow is done, what is known of the
// Accessibility permission and of Logic Pro, and the import's suggestions.
// It also runs the two polls that move the flow on by themselves. GUI thread
// only.
class OnboardingCoordinator : public OnboardingCompletion {
    Q_OBJECT

public:
    using LogicDetectionStatus = qv::LogicDetectionStatus;
    static inline const QString kCompleteKey = QStringLiteral("onboardingComplete");

    // Starts past the welcome screen once the flow has been completed before.
    OnboardingCoordinator(KeyValueStore &defaults, SystemLog &systemLog, Executor &automation, Executor &gui,
                          QObject *parent = nullptr);

    // A place in the flow's order of screens.
    int currentScreenIndex() const { return m_currentScreenIndex; }
    // None for an index beyond the flow's screens.
    std::optional<OnboardingScreen> currentScreen() const;
    bool isComplete() const override { return m_isComplete; }
    bool accessibilityGranted() const { return m_accessibilityGranted; }
    const LogicDetectionStatus &logicStatus() const { return m_logicStatus; }
    const QList<StemGroup> &suggestedGroups() const { return m_suggestedGroups; }

    // Moves on from the given screen. Windows, buttons and polls may finish
    // together; only the first to leave a screen moves the flow, so no
    // screen is skipped.
    void advance(OnboardingScreen from);
    void complete();
    // Never set back.
    void setAccessibilityGranted();
    // Notifies at every write, also of an equal value.
    void setLogicStatus(LogicDetectionStatus status);
    void setSuggestedGroups(QList<StemGroup> groups);

    PollHandle startAccessibilityPolling(AccessibilityProbe probe, std::function<bool()> trustCheck,
                                         std::function<void()> onGranted, std::chrono::milliseconds interval);
    PollHandle startLogicDetection(std::function<bool()> isLogicRunning,
                                   std::function<std::optional<QString>()> readProjectName,
                                   std::chrono::milliseconds interval, std::chrono::milliseconds pause,
                                   std::function<void()> onDetected);

    // Where the permission poll writes.
    SystemLog &systemLog() const { return m_systemLog; }

Q_SIGNALS:
    void currentScreenIndexChanged();
    void accessibilityGrantedChanged();
    void logicStatusChanged();
    void suggestedGroupsChanged();

private:
    KeyValueStore &m_defaults;
    SystemLog &m_systemLog;
    Executor &m_automation;
    Executor &m_gui;
    int m_currentScreenIndex = 0;
    bool m_isComplete = false;
    bool m_accessibilityGranted = false;
    LogicDetectionStatus m_logicStatus = LogicDetectionStatus::waiting();
    QList<StemGroup> m_suggestedGroups;
};

} // namespace qv
