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
    const std::optional<OnboardingScreen> screen = m_coordinator->currentScreen();
    if (m_shownScreen == screen) {
        return;
    }
    if (m_shownScreen) {
        disappear(*m_shownScreen);
    }
    m_shownScreen = screen;
    if (screen) {
        appear(*screen);
    }
}

void OnboardingFlow::appear(OnboardingScreen screen)
{
    switch (screen) {
    case OnboardingScreen::accessibility:
        startPermissionPoll();
        break;
    case OnboardingScreen::logicProject:
        setLogicProjectError(std::nullopt);
        // The consent prompts may stay up for long: they are asked for off the
        // GUI thread, and the detection starts once both scripts have returned.
        runThenResume(
            m_services.automation, m_services.gui, this, [&runner = m_services.scriptRunner] { requestAutomationPermission(runner); },
            [this] {
                if (m_shownScreen == OnboardingScreen::logicProject) {
                    startProjectDetection();
                }
            });
        break;
    case OnboardingScreen::setUpStems:
        runTrackImport(*m_appState, *m_coordinator);
        break;
    default:
        break;
    }
}

void OnboardingFlow::disappear(OnboardingScreen screen)
{
    if (screen == OnboardingScreen::accessibility) {
        m_axPollingTask.cancel();
    } else if (screen == OnboardingScreen::logicProject) {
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
        advanceFrom(OnboardingScreen::accessibility), m_timings.permissionInterval);
}

void OnboardingFlow::startProjectDetection()
{
    m_logicPollingTask.cancel();
    m_logicPollingTask = m_coordinator->startLogicDetection(
        // The turn runs on the automation strand and may outlive this flow:
        // it holds only the long-lived ports.
        [services = m_services] { return LogicVersionDetector(services.workspace, services.bundle).isLogicRunning(); },
        [services = m_services] { return ProjectNameDetector(services.workspace, services.accessibility).detectProjectName(); },
        m_timings.projectInterval, m_timings.projectPause, advanceFrom(OnboardingScreen::logicProject));
}

std::function<void()> OnboardingFlow::advanceFrom(OnboardingScreen screen) const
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
    m_coordinator->advance(OnboardingScreen::welcome);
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
                      m_coordinator->advance(OnboardingScreen::accessibility);
                  });
}

void OnboardingFlow::continueWithProject()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    setLogicProjectError(std::nullopt);
    runThenResume(
        m_services.automation, m_services.gui, this,
        [services = m_services] { return ProjectNameDetector(services.workspace, services.accessibility).detectProjectName(); },
        [this](const std::optional<QString> &name) {
            if (!m_coordinator) {
                return;
            }
            if (!name) {
                setLogicProjectError(kNoProjectError);
                return;
            }
            m_coordinator->setLogicStatus(LogicDetectionStatus::projectDetected(*name));
            m_coordinator->advance(OnboardingScreen::logicProject);
        });
}

void OnboardingFlow::openFaq()
{
    m_services.workspace.openUrl(InstructionsPage::kFaqUrl);
}

void OnboardingFlow::finishInstructions()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    m_coordinator->advance(OnboardingScreen::instructions);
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

void OnboardingFlow::setLogicProjectError(std::optional<QString> error)
{
    if (m_logicProjectError == error) {
        return;
    }
    m_logicProjectError = std::move(error);
    Q_EMIT logicProjectErrorChanged();
}

} // namespace qv
