#pragma once

namespace qv {

// The onboarding's screens, in the order the flow shows them.
enum OnboardingScreen : int {
    welcomeScreen = 0,
    accessibilityScreen = 1,
    logicProjectScreen = 2,
    instructionsScreen = 3,
    setUpStemsScreen = 4,
};

} // namespace qv
