#include "app/menubarcontroller.h"

#include "app/orchestratorsignaladapter.h"
#include "app/templateloadnotifier.h"
#include "automation/accessibilitycontroller.h"
#include "model/sessiontemplatestore.h"
#include "pipeline/bounceorchestrator.h"
#include "platform/alertpresenter.h"
#include "platform/executor.h"
#include "platform/guiroundtrip.h"
#include "platform/statusitem.h"
#include "platform/threadaffinity.h"

namespace qv {

MenuBarController::MenuBarController(Services services, ApplicationActions application,
                                     std::unique_ptr<StatusItem> item, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_application(std::move(application))
    , m_item(std::move(item))
{
    m_item->setChosenCallback([this](int tag) { choose(tag); });
    updateIcon();
    rebuildMenu();
    auto *adapter = new OrchestratorSignalAdapter(m_services.orchestrator, this);
    connect(adapter, &OrchestratorSignalAdapter::stateChanged, this, &MenuBarController::follow);
}

MenuBarController::~MenuBarController() = default;

void MenuBarController::follow(const OrchestratorSnapshot &snapshot)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    const Clock::TimePoint now = m_services.clock.now();
    if (snapshot.state == OrchestratorState::idle || !m_lastRebuild || now - *m_lastRebuild >= kMinimumRebuildInterval) {
        m_lastState = snapshot.state;
        m_lastQueue = snapshot.queue;
        m_lastRebuild = now;
        updateIcon();
        rebuildMenu();
    }
    if (m_awaitingIdleToQuit && snapshot.state == OrchestratorState::idle) {
        m_awaitingIdleToQuit = false;
        clearSolosAndQuit();
    }
}

void MenuBarController::updateIcon()
{
    if (MenuBarMenu::isActive(m_lastState)) {
        m_item->setIcon(QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("Quaverlay — Bouncing"));
    } else {
        m_item->setIcon(QStringLiteral("music.note.list"), QStringLiteral("Quaverlay"));
    }
}

void MenuBarController::rebuildMenu()
{
    m_menu.emplace(m_lastState, m_lastQueue, m_services.templates.templates());
    m_item->setMenu(m_menu->items());
}

void MenuBarController::choose(int tag)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    const std::optional<MenuBarMenu::Choice> choice = m_menu->choice(tag);
    if (!choice) {
        return;
    }
    switch (choice->command) {
    case MenuBarMenu::Command::stopBounce:
        m_services.orchestrator.stop();
        break;
    case MenuBarMenu::Command::openMainWindow:
        m_application.openMainWindow();
        break;
    case MenuBarMenu::Command::loadTemplate:
        m_application.openMainWindow();
        m_services.notifier.post(*choice->session);
        break;
    case MenuBarMenu::Command::quitWithConfirmation:
        quitWithConfirmation();
        break;
    case MenuBarMenu::Command::quitApp:
        m_application.quit();
        break;
    }
}

void MenuBarController::quitWithConfirmation()
{
    Alert alert;
    alert.style = Alert::Style::warning;
    alert.title = QStringLiteral("A bounce is in progress.");
    alert.message = QStringLiteral("Quit and cancel? Tracks will be unsoloed.");
    alert.buttons = {{QStringLiteral("Quit and Cancel"), Alert::Button::Role::normal},
                     {QStringLiteral("Keep Running"), Alert::Button::Role::cancel}};
    if (m_services.alerts.present(alert) != 0 || m_awaitingIdleToQuit) {
        return;
    }
    m_services.orchestrator.abandon();
    if (m_services.orchestrator.snapshot().state == OrchestratorState::idle) {
        clearSolosAndQuit();
    } else {
        m_awaitingIdleToQuit = true;
    }
}

void MenuBarController::clearSolosAndQuit()
{
    runThenResume(m_services.automation, m_services.gui, this,
                  [&accessibility = m_services.accessibility] { accessibility.clearAll(); }, m_application.quit);
}

} // namespace qv
