#pragma once

#include "onboarding/onboardingscreen.h"

#include <ostream>

namespace qv {

// Names a screen in a failed expectation.
inline void PrintTo(OnboardingScreen screen, std::ostream *out)
{
    switch (screen) {
    case OnboardingScreen::welcome:
        *out << "welcome";
        return;
    case OnboardingScreen::accessibility:
        *out << "accessibility";
        return;
    case OnboardingScreen::logicProject:
        *out << "logicProject";
        return;
    case OnboardingScreen::instructions:
        *out << "instructions";
        return;
    case OnboardingScreen::setUpStems:
        *out << "setUpStems";
        return;
    }
}

} // namespace qv
