#pragma once

namespace qv {

// One of the onboarding's screens. Their order is OnboardingOrder's alone.
enum class OnboardingScreen { welcome, accessibility, logicProject, instructions, setUpStems };

} // namespace qv
