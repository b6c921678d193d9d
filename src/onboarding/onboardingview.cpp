#include "onboarding/onboardingview.h"

#include "onboarding/accessibilityscreen.h"
#include "onboarding/instructionsscreen.h"
#include "onboarding/logicprojectscreen.h"
#include "onboarding/onboardingcoordinator.h"
#include "onboarding/onboardingflow.h"
#include "onboarding/onboardingframe.h"
#include "onboarding/onboardingorder.h"
#include "onboarding/progressdots.h"
#include "onboarding/setupstemsscreen.h"
#include "onboarding/welcomescreen.h"
#include "ui/spacing.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace qv {

namespace {

QWidget *makeScreen(OnboardingScreen screen, OnboardingFlow &flow)
{
    switch (screen) {
    case OnboardingScreen::welcome:
        return new WelcomeScreen(flow);
    case OnboardingScreen::accessibility:
        return new AccessibilityScreen(flow);
    case OnboardingScreen::logicProject:
        return new LogicProjectScreen(flow);
    case OnboardingScreen::instructions:
        return new InstructionsScreen(flow);
    case OnboardingScreen::setUpStems:
        return new SetUpStemsScreen(flow);
    }
    Q_UNREACHABLE();
}

} // namespace

OnboardingView::OnboardingView(OnboardingCoordinator &coordinator, AppState &appState, OnboardingServices services,
                               OnboardingTimings timings, QWidget *parent)
    : QWidget(parent)
    , m_flow(std::make_unique<OnboardingFlow>(coordinator, appState, services, timings))
    , m_dots(new ProgressDots)
    , m_screens(new QStackedWidget)
{
    setMinimumSize(680, 520);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::around(Spacing::none));
    layout->setSpacing(Spacing::none);
    layout->addWidget(m_dots, 0, Qt::AlignHCenter);
    auto *screenArea = new QVBoxLayout;
    screenArea->setContentsMargins(Spacing::around(Spacing::page));
    screenArea->addWidget(m_screens);
    layout->addLayout(screenArea, 1);

    // A screen's place in the stack is its place in the flow.
    for (const OnboardingOrder::Step &step : OnboardingOrder::kSteps) {
        m_screens->addWidget(makeScreen(step.screen, *m_flow));
    }

    connect(&coordinator, &OnboardingCoordinator::currentScreenIndexChanged, this, &OnboardingView::showScreen);
    showScreen();
}

OnboardingView::~OnboardingView() = default;

void OnboardingView::showScreen()
{
    const OnboardingFrame frame = OnboardingFrame::of(m_flow->coordinator().currentScreenIndex());
    m_screens->setCurrentIndex(OnboardingOrder::placeOf(frame.screen));
    m_dots->setVisible(frame.showsDots);
    m_dots->setCurrent(frame.screen);
}

} // namespace qv
