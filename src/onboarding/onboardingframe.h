#pragma once

#include "onboarding/onboardingscreen.h"

namespace qv {

// What the onboarding window shows for the coordinator's screen index: the
// screen drawn, and whether the progress dots are shown above it.
struct OnboardingFrame {
    // An index beyond the flow's screens draws the welcome.
    OnboardingScreen screen = OnboardingScreen::welcome;
    // As the screen's step says; never beyond the flow's screens.
    bool showsDots = false;

    static OnboardingFrame of(int screenIndex);

    friend bool operator==(const OnboardingFrame &, const OnboardingFrame &) = default;
};

} // namespace qv
