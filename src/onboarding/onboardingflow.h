#pragma once

#include "app/appstate.h"
#include "automation/accessibilityprobe.h"
#include "model/stemgroup.h"
#include "onboarding/onboardingcoordinator.h"
#include "onboarding/onboardingscreen.h"
#include "onboarding/onboardingservices.h"
#include "onboarding/onboardingtimings.h"
#include "onboarding/pollhandle.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <optional>

namespace qv {

// What one window's onboarding does, without its widgets: it follows the
// coordinator's screen, running each screen's appearance and disappearance,
// the polls of its screens, every button and the error of the Logic project
// screen. Several windows each run one over the shared coordinator; going
// away cancels its polls. GUI thread only.
class OnboardingFlow : public QObject {
    Q_OBJECT

public:
    static inline const QUrl kAccessibilityPaneUrl =
        QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"));
    static inline const QString kNoProjectError =
        QStringLiteral("Logic is open but no project is loaded — open a session first.");

    OnboardingFlow(OnboardingCoordinator &coordinator, AppState &appState, OnboardingServices services,
                   OnboardingTimings timings = {}, QObject *parent = nullptr);

    OnboardingCoordinator &coordinator() const { return *m_coordinator; }
    AppState &appState() const { return *m_appState; }
    const std::optional<QString> &logicProjectError() const { return m_logicProjectError; }

    void getStarted();
    void openPrivacySettings();
    void checkAgain();
    void continueWithProject();
    void openFaq();
    void finishInstructions();
    // Takes every suggestion, then completes the flow.
    void finishSetUp();
    void acceptSuggestion(const StemGroup &suggestion);
    // Imports with suggestions; ends (its log line, the suggestions) also when
    // this window has gone by then.
    static void runTrackImport(AppState &appState, OnboardingCoordinator &coordinator);

Q_SIGNALS:
    void logicProjectErrorChanged();

private:
    // The coordinator's screen is shown: the previous one disappears, this one appears.
    void followCoordinator();
    void appear(OnboardingScreen screen);
    void disappear(OnboardingScreen screen);
    void startPermissionPoll();
    void startProjectDetection();
    void setLogicProjectError(std::optional<QString> error);
    std::function<void()> advanceFrom(OnboardingScreen screen) const;

    QPointer<OnboardingCoordinator> m_coordinator;
    QPointer<AppState> m_appState;
    OnboardingServices m_services;
    OnboardingTimings m_timings;
    AccessibilityProbe m_probe;
    std::optional<OnboardingScreen> m_shownScreen;
    PollHandle m_axPollingTask;
    PollHandle m_logicPollingTask;
    std::optional<QString> m_logicProjectError;
};

} // namespace qv
