#pragma once

#include "app/appstateservices.h"
#include "app/mainwindow.h"
#include "app/shellviews.h"
#include "app/templateloadnotifier.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace qv {

class AppState;
class MenuBarController;
class OnboardingCompletion;
class StatusItem;
class Telemetry;

// The application: the state and the onboarding coordinator every window
// shares, its windows, and one menu-bar item per main view shown. GUI thread only.
class QuaverlayApp : public QObject {
    Q_OBJECT

public:
    struct Services {
        AppStateServices appState;
        Telemetry &telemetry;
        // Start-up step 3: offers to move the application into the
        // Applications folder; true when the process is to end. None: no offer.
        std::function<bool()> offerMove;
        // The item for each menu-bar controller.
        std::function<std::unique_ptr<StatusItem>()> makeStatusItem;
        // Ends the event loop, and with it the process.
        std::function<void()> quit;
    };

    // Runs the start-up steps in order: the application state, the onboarding
    // coordinator, the move offer, error reporting, analytics.
    QuaverlayApp(Services services, ShellViews views, QObject *parent = nullptr);
    ~QuaverlayApp() override;

    // Whether the move offer was accepted: the process ends before any window.
    bool isEndingAfterMove() const { return m_endingAfterMove; }

    MainWindow *newWindow();
    // Brings the first window to the front, restoring it only when it is
    // minimized; with none open, opens one.
    void openMainWindow();
    // Ends at once, without asking: the windows go, and the run under way is
    // cancelled so that the process exits promptly.
    void quit();

    AppState &appState() const { return *m_appState; }
    TemplateLoadNotifier &templateLoadNotifier() { return m_templateLoadNotifier; }
    // The open windows, oldest first.
    QList<MainWindow *> windows() const;
    const std::vector<std::unique_ptr<MenuBarController>> &menuBarControllers() const { return m_menuBarControllers; }

private:
    void addMenuBarController();
    void windowClosed(QObject *closed);

    Services m_services;
    ShellViews m_views;
    std::unique_ptr<AppState> m_appState;
    OnboardingCompletion *m_onboarding = nullptr;
    bool m_endingAfterMove = false;
    TemplateLoadNotifier m_templateLoadNotifier;
    struct OpenWindow {
        const QObject *object;
        QPointer<MainWindow> window;
    };
    QList<OpenWindow> m_windows;
    std::vector<std::unique_ptr<MenuBarController>> m_menuBarControllers;
};

} // namespace qv
