#pragma once

#include "onboarding/onboardingservices.h"
#include "onboarding/onboardingtimings.h"

#include <QWidget>

#include <memory>

class QStackedWidget;

namespace qv {

class AppState;
class OnboardingCoordinator;
class OnboardingFlow;
class ProgressDots;

// What a window shows until the onboarding is complete: the progress dots and
// the coordinator's current screen. Each window has its own, with polls of its
// own; closing it stops them.
class OnboardingView : public QWidget {
    Q_OBJECT

public:
    OnboardingView(OnboardingCoordinator &coordinator, AppState &appState, OnboardingServices services,
                   OnboardingTimings timings = {}, QWidget *parent = nullptr);
    ~OnboardingView() override;

private:
    void showScreen();

    std::unique_ptr<OnboardingFlow> m_flow;
    ProgressDots *m_dots;
    QStackedWidget *m_screens;
};

} // namespace qv
