#include "onboarding/onboardingframe.h"

#include "onboarding/onboardingorder.h"

namespace qv {

OnboardingFrame OnboardingFrame::of(int screenIndex)
{
    const std::optional<OnboardingOrder::Step> step = OnboardingOrder::stepAt(screenIndex);
    if (!step) {
        return {};
    }
    return {step->screen, step->hasDot};
}

} // namespace qv
