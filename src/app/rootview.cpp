#include "app/rootview.h"

#include "app/appstate.h"
#include "app/mainwindowview.h"
#include "app/onboardingcompletion.h"

namespace qv {

RootView::RootView(Parts parts, QWidget *parent)
    : QStackedWidget(parent)
    , m_parts(std::move(parts))
{
    if (m_parts.onboarding) {
        connect(m_parts.onboarding, &OnboardingCompletion::isCompleteChanged, this, &RootView::follow);
    }
    follow();
}

RootView::~RootView()
{
    m_launchChecks.request_stop();
}

void RootView::showEvent(QShowEvent *event)
{
    QStackedWidget::showEvent(event);
    if (!std::exchange(m_launched, true)) {
        m_parts.appState.performLaunchChecks(m_launchChecks.get_token());
    }
}

void RootView::follow()
{
    const bool onboarding = m_parts.onboarding && !m_parts.onboarding->isComplete() && m_parts.views.onboarding;
    if (onboarding) {
        if (!m_onboardingView) {
            m_onboardingView = m_parts.views.onboarding(m_parts.appState, this);
            addWidget(m_onboardingView);
        }
        setCurrentWidget(m_onboardingView);
        return;
    }
    if (!m_mainView) {
        m_mainView = new MainWindowView(m_parts.appState, m_parts.views.editor, m_parts.mainViewShown, this);
        addWidget(m_mainView);
    }
    setCurrentWidget(m_mainView);
}

} // namespace qv
