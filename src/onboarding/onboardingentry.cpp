#include "onboarding/onboardingentry.h"

#include "app/shellviews.h"
#include "onboarding/onboardingcoordinator.h"
#include "onboarding/onboardingview.h"

namespace qv {

OnboardingEntry::OnboardingEntry(KeyValueStore &defaults, SystemLog &systemLog, OnboardingServices services,
                                 OnboardingTimings timings)
    : m_defaults(defaults)
    , m_systemLog(systemLog)
    , m_services(services)
    , m_timings(timings)
{
}

OnboardingEntry::~OnboardingEntry() = default;

void OnboardingEntry::addTo(ShellViews &views)
{
    views.onboardingCoordinator = [this](AppState &) -> OnboardingCompletion * {
        m_coordinator = std::make_unique<OnboardingCoordinator>(m_defaults, m_systemLog, m_services.automation,
                                                                m_services.gui);
        return m_coordinator.get();
    };
    views.onboarding = [this](AppState &appState, QWidget *parent) -> QWidget * {
        return new OnboardingView(*m_coordinator, appState, m_services, m_timings, parent);
    };
}

} // namespace qv
