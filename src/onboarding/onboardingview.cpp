#include "onboarding/onboardingview.h"

#include "onboarding/accessibilityscreen.h"
#include "onboarding/instructionsscreen.h"
#include "onboarding/logicprojectscreen.h"
#include "onboarding/onboardingcoordinator.h"
#include "onboarding/onboardingflow.h"
#include "onboarding/onboardingframe.h"
#include "onboarding/progressdots.h"
#include "onboarding/setupstemsscreen.h"
#include "onboarding/welcomescreen.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace qv {

OnboardingView::OnboardingView(OnboardingCoordinator &coordinator, AppState &appState, OnboardingServices services,
                               OnboardingTimings timings, QWidget *parent)
    : QWidget(parent)
    , m_flow(std::make_unique<OnboardingFlow>(coordinator, appState, services, timings))
    , m_dots(new ProgressDots)
    , m_screens(new QStackedWidget)
{
    setMinimumSize(680, 520);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_dots, 0, Qt::AlignHCenter);
    auto *screenArea = new QVBoxLayout;
    screenArea->setContentsMargins(40, 40, 40, 40);
    screenArea->addWidget(m_screens);
    layout->addLayout(screenArea, 1);

    // In screen order.
    m_screens->addWidget(new WelcomeScreen(*m_flow));
    m_screens->addWidget(new AccessibilityScreen(*m_flow));
    m_screens->addWidget(new LogicProjectScreen(*m_flow));
    m_screens->addWidget(new InstructionsScreen(*m_flow));
    m_screens->addWidget(new SetUpStemsScreen(*m_flow));

    connect(&coordinator, &OnboardingCoordinator::currentScreenIndexChanged, this, &OnboardingView::showScreen);
    showScreen();
}

OnboardingView::~OnboardingView() = default;

void OnboardingView::showScreen()
{
    const int screen = m_flow->coordinator().currentScreenIndex();
    const OnboardingFrame frame = OnboardingFrame::of(screen);
    m_screens->setCurrentIndex(frame.screen);
    m_dots->setVisible(frame.showsDots);
    m_dots->setCurrent(screen);
}

} // namespace qv
