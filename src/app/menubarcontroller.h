#pragma once

#include "app/menubarmenu.h"
#include "pipeline/orchestratorsnapshot.h"
#include "platform/clock.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace qv {

class AccessibilityController;
class AlertPresenter;
class BounceOrchestrator;
class Executor;
class SessionTemplateStore;
class StatusItem;
class TemplateLoadNotifier;

// The menu-bar item: follows the bounce orchestrator with an icon and a menu
// (what is bouncing, "Stop", recent templates, quitting). The display is
// rebuilt from a state at most once a second, except that the return to idle
// is always applied. GUI thread only.
class MenuBarController : public QObject {
    Q_OBJECT

public:
    struct Services {
        BounceOrchestrator &orchestrator;
        // The orchestrator's own, and the strand its operations run on.
        AccessibilityController &accessibility;
        Executor &automation;
        Executor &gui;
        const SessionTemplateStore &templates;
        const Clock &clock;
        AlertPresenter &alerts;
        TemplateLoadNotifier &notifier;
    };

    // What the application does for the item.
    struct ApplicationActions {
        // Brings the first window to the front, or opens one.
        std::function<void()> openMainWindow;
        std::function<void()> quit;
    };

    static constexpr Clock::Duration kMinimumRebuildInterval = std::chrono::seconds(1);

    MenuBarController(Services services, ApplicationActions application, std::unique_ptr<StatusItem> item,
                      QObject *parent = nullptr);
    ~MenuBarController() override;

    StatusItem &statusItem() const { return *m_item; }

private:
    void follow(const OrchestratorSnapshot &snapshot);
    void apply(const OrchestratorSnapshot &snapshot);
    void updateIcon();
    void rebuildMenu();
    void choose(int tag);
    void quitWithConfirmation();
    // Once the orchestrator is idle, so that no job solos tracks again after
    // the clear: clears every solo on the automation strand, then quits,
    // unless the controller has gone by then.
    void clearSolosAndQuit();

    Services m_services;
    ApplicationActions m_application;
    std::unique_ptr<StatusItem> m_item;
    OrchestratorState m_lastState = OrchestratorState::idle;
    QList<BounceJob> m_lastQueue;
    std::optional<Clock::TimePoint> m_lastRebuild;
    std::optional<MenuBarMenu> m_menu;
    bool m_awaitingIdleToQuit = false;
};

} // namespace qv
