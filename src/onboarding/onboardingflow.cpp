#include "onboarding/onboardingflow.h"

#include "app/appstate.h"
#include "automation/logicversiondetector.h"
#include "automation/automationpermission.h"
#include "automation/debuglog.h"
#include "automation/projectnamedetector.h"
#include "automation/trackimporter.h"
#include "model/keywordgrouping.h"
#include "model/namematch.h"
#include "model/stemgroupmanager.h"
#include "onboarding/instructionspage.h"
#include "onboarding/onboardingcoordinator.h"
#include "onboarding/onboardingscreen.h"
#include "platform/accessibility.h"
#include "platform/guiroundtrip.h"
#include "platform/workspace.h"
#include "platform/threadaffinity.h"

#include <algorithm>

namespace qv {

OnboardingFlow::OnboardingFlow(OnboardingCoordinator &coordinator, AppState &appState, OnboardingServices services,
                               OnboardingTimings timings, QObject *parent)
    : QObject(parent)
    , m_coordinator(&coordinator)
    , m_appState(&appState)
    , m_services(services)
    , m_timings(timings)
    , m_probe(services.workspace, services.accessibility)
{
    connect(&coordinator, &OnboardingCoordinator::currentScreenIndexChanged, this, &OnboardingFlow::followCoordinator);
    followCoordinator();
}

void OnboardingFlow::followCoordinator()
{
    const int screen = m_coordinator->currentScreenIndex();
    if (m_shownScreen == screen) {
        return;
    }
    if (m_shownScreen) {
        disappear(*m_shownScreen);
    }
    m_shownScreen = screen;
    appear(screen);
}

void OnboardingFlow::appear(int screen)
{
    switch (screen) {
    case accessibilityScreen:
        startPermissionPoll();
        break;
    case logicProjectScreen:
        setScreen3Error(std::nullopt);
        // The consent prompts may stay up for long: they are asked for off the
        // GUI thread, and the detection starts once both scripts have returned.
        runThenResume(
            m_services.automation, m_services.gui, this, [&runner = m_services.scriptRunner] { requestAutomationPermission(runner); },
            [this] {
                if (m_shownScreen == logicProjectScreen) {
                    startProjectDetection();
                }
            });
        break;
    case setUpStemsScreen:
        runTrackImport(*m_appState, *m_coordinator);
        break;
    default:
        break;
    }
}

void OnboardingFlow::disappear(int screen)
{
    if (screen == accessibilityScreen) {
        m_axPollingTask.cancel();
    } else if (screen == logicProjectScreen) {
        m_logicPollingTask.cancel();
    }
}

void OnboardingFlow::startPermissionPoll()
{
    m_services.automation.post([&accessibility = m_services.accessibility] {
        if (!accessibility.isProcessTrusted(false)) {
            accessibility.isProcessTrusted(true);
        }
    });
    m_axPollingTask.cancel();
    m_axPollingTask = m_coordinator->startAccessibilityPolling(
        m_probe, [&accessibility = m_services.accessibility] { return accessibility.isProcessTrusted(false); },
        advanceFrom(accessibilityScreen), m_timings.permissionInterval);
}

void OnboardingFlow::startProjectDetection()
{
    m_logicPollingTask.cancel();
    m_logicPollingTask = m_coordinator->startLogicDetection(
        // The turn runs on the automation strand and may outlive this flow:
        // it holds only the long-lived ports.
        [services = m_services] { return LogicVersionDetector(services.workspace, services.bundle).isLogicRunning(); },
        [services = m_services] { return ProjectNameDetector(services.workspace, services.accessibility).detectProjectName(); },
        m_timings.projectInterval, m_timings.projectPause, advanceFrom(logicProjectScreen));
}

std::function<void()> OnboardingFlow::advanceFrom(int screen) const
{
    return [coordinator = m_coordinator, screen] {
        if (coordinator) {
            coordinator->advance(screen);
        }
    };
}

void OnboardingFlow::getStarted()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    m_coordinator->advance(welcomeScreen);
}

void OnboardingFlow::openPrivacySettings()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    m_services.workspace.openUrl(kAccessibilityPaneUrl);
    startPermissionPoll();
}

void OnboardingFlow::checkAgain()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    runThenResume(m_services.automation, m_services.gui, this, [probe = m_probe] { return probe.check(); },
                  [this](AXError code) {
                      if (code != AXError::Success || !m_coordinator) {
                          return;
                      }
                      m_coordinator->setAccessibilityGranted();
                      m_coordinator->advance(accessibilityScreen);
                  });
}

void OnboardingFlow::continueWithProject()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    setScreen3Error(std::nullopt);
    runThenResume(
        m_services.automation, m_services.gui, this,
        [services = m_services] { return ProjectNameDetector(services.workspace, services.accessibility).detectProjectName(); },
        [this](const std::optional<QString> &name) {
            if (!m_coordinator) {
                return;
            }
            if (!name) {
                setScreen3Error(kNoProjectError);
                return;
            }
            m_coordinator->setLogicStatus(LogicDetectionStatus::projectDetected(*name));
            m_coordinator->advance(logicProjectScreen);
        });
}

void OnboardingFlow::openFaq()
{
    m_services.workspace.openUrl(InstructionsPage::kFaqUrl);
}

void OnboardingFlow::finishInstructions()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    m_coordinator->advance(instructionsScreen);
}

void OnboardingFlow::finishSetUp()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    const QList<StemGroup> suggestions = m_coordinator->suggestedGroups();
    for (const StemGroup &suggestion : suggestions) {
        acceptSuggestion(suggestion);
    }
    // Last: completing lets the window show the editor, which may remove this flow.
    m_coordinator->complete();
}

void OnboardingFlow::acceptSuggestion(const StemGroup &suggestion)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    StemGroupManager &manager = m_appState->stemGroupManager();
    const bool named = std::any_of(manager.stemGroups().cbegin(), manager.stemGroups().cend(),
                                   [&](const StemGroup &group) { return sameName(group.name, suggestion.name); });
    if (!named) {
        const QUuid id = manager.addGroup(suggestion.name);
        manager.assignTracks(suggestion.trackNames, id);
    }
    QList<StemGroup> remaining = m_coordinator->suggestedGroups();
    remaining.removeIf([&](const StemGroup &group) { return group.id == suggestion.id; });
    m_coordinator->setSuggestedGroups(std::move(remaining));
}

void OnboardingFlow::runTrackImport(AppState &appState, OnboardingCoordinator &coordinator)
{
    log(QStringLiteral("[RETRY] runTrackImport() — calling appState.importTracks()"));
    appState.importTracks(true, [app = QPointer(&appState), coordinator = QPointer(&coordinator)] {
        if (!app || !coordinator) {
            return;
        }
        const StemGroupManager &manager = app->stemGroupManager();
        log(QStringLiteral("[RETRY] importTracks() returned — track count: ")
            + QString::number(manager.importedTracks().size()));
        coordinator->setSuggestedGroups(manager.stemGroups().isEmpty() ? suggestGroups(manager.importedTracks())
                                                                        : manager.stemGroups());
    });
}

void OnboardingFlow::setScreen3Error(std::optional<QString> error)
{
    if (m_screen3Error == error) {
        return;
    }
    m_screen3Error = std::move(error);
    Q_EMIT screen3ErrorChanged();
}

} // namespace qv
