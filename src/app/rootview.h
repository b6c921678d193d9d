#pragma once

#include "app/shellviews.h"

#include <QStackedWidget>

#include <functional>
#include <stop_token>

namespace qv {

class MainWindowView;

// A window's content: the onboarding flow until the coordinator reports
// completion, then the main view; the choice follows the coordinator. It
// runs the window's own launch checks from its first show until it goes.
class RootView : public QStackedWidget {
    Q_OBJECT

public:
    struct Parts {
        AppState &appState;
        // Null: no onboarding.
        OnboardingCompletion *onboarding;
        const ShellViews &views;
        // Asks the application for a menu-bar item, on the main view's first show.
        std::function<void()> mainViewShown;
    };

    explicit RootView(Parts parts, QWidget *parent = nullptr);
    ~RootView() override;

    // The main view once it has been made; null while the onboarding shows.
    MainWindowView *mainView() const { return m_mainView; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void follow();

    Parts m_parts;
    QWidget *m_onboardingView = nullptr;
    MainWindowView *m_mainView = nullptr;
    std::stop_source m_launchChecks;
    bool m_launched = false;
};

} // namespace qv
