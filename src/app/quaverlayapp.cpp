#include "app/quaverlayapp.h"

#include "app/appstate.h"
#include "app/menubarcontroller.h"
#include "app/onboardingcompletion.h"
#include "pipeline/bounceorchestrator.h"
#include "pipeline/telemetry.h"
#include "platform/statusitem.h"
#include "platform/threadaffinity.h"

#include <QApplication>

namespace qv {

QuaverlayApp::QuaverlayApp(Services services, ShellViews views, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_views(std::move(views))
{
    m_appState = std::make_unique<AppState>(m_services.appState);
    // Every window shows the one state, so a picked template is loaded once,
    // however many windows are open.
    connect(&m_templateLoadNotifier, &TemplateLoadNotifier::quaverlayLoadTemplate, m_appState.get(),
            &AppState::loadSession);
    if (m_views.onboardingCoordinator) {
        m_onboarding = m_views.onboardingCoordinator(*m_appState);
    }
    if (m_services.offerMove && m_services.offerMove()) {
        m_endingAfterMove = true;
        return;
    }
    m_services.telemetry.startCrashReporting();
    m_services.telemetry.startAnalytics();
    // Whether the last window's closing ends the process depends on the
    // status items, so the application decides itself.
    qApp->setQuitOnLastWindowClosed(false);
}

QuaverlayApp::~QuaverlayApp()
{
    for (const OpenWindow &open : std::as_const(m_windows)) {
        if (open.window) {
            disconnect(open.window, nullptr, this, nullptr);
            delete open.window;
        }
    }
}

MainWindow *QuaverlayApp::newWindow()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    auto *window = new MainWindow({*m_appState, m_onboarding, m_views, [this] { addMenuBarController(); }},
                                  {[this] { newWindow(); }, [this] { quit(); }});
    m_windows.append(OpenWindow{window, window});
    connect(window, &QObject::destroyed, this, &QuaverlayApp::windowClosed);
    window->show();
    return window;
}

void QuaverlayApp::openMainWindow()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    const QList<MainWindow *> open = windows();
    if (open.isEmpty()) {
        newWindow();
        return;
    }
    MainWindow *first = open.first();
    // Only a minimized window comes back; a maximized or full-screen one keeps its state.
    first->setWindowState(first->windowState() & ~Qt::WindowMinimized);
    first->show();
    first->raise();
    first->activateWindow();
}

void QuaverlayApp::quit()
{
    m_appState->bounceOrchestrator().abandon();
    // Off the screen at once: the worker threads may still be ending their steps.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        window->hide();
    }
    m_services.quit();
}

QList<MainWindow *> QuaverlayApp::windows() const
{
    QList<MainWindow *> open;
    for (const OpenWindow &window : m_windows) {
        if (window.window) {
            open.append(window.window);
        }
    }
    return open;
}

void QuaverlayApp::addMenuBarController()
{
    const AppStateServices &services = m_services.appState;
    m_menuBarControllers.push_back(std::make_unique<MenuBarController>(
        MenuBarController::Services{m_appState->bounceOrchestrator(), m_appState->accessibilityController(),
                                    services.executors.automation, services.executors.gui,
                                    m_appState->templateStore(), services.clock, services.alerts,
                                    m_templateLoadNotifier},
        MenuBarController::ApplicationActions{[this] { openMainWindow(); }, [this] { quit(); }},
        m_services.makeStatusItem()));
}

void QuaverlayApp::windowClosed(QObject *closed)
{
    // While it is destroyed, a window's guard may not have been cleared yet,
    // and it is no MainWindow any more: it is known by its object alone.
    m_windows.removeIf([closed](const OpenWindow &open) { return open.window.isNull() || open.object == closed; });
    if (!m_windows.isEmpty()) {
        return;
    }
    // With an item in the tray the process stays, reachable from there;
    // without one nothing could reach it.
    const bool reachable = std::any_of(m_menuBarControllers.begin(), m_menuBarControllers.end(),
                                       [](const auto &controller) { return controller->statusItem().isAvailable(); });
    if (!reachable) {
        quit();
    }
}

} // namespace qv
