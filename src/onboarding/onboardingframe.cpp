#include "onboarding/onboardingframe.h"

#include "onboarding/onboardingscreen.h"

namespace qv {

OnboardingFrame OnboardingFrame::of(int screenIndex)
{
    const bool known = screenIndex >= welcomeScreen && screenIndex <= setUpStemsScreen;
    return {known ? screenIndex : int(welcomeScreen), known && screenIndex != welcomeScreen};
}

} // namespace qv
