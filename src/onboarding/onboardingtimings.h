#pragma once

#include <chrono>

namespace qv {

// How often the onboarding's polls look, and how long a found project stays on
// screen before the flow moves on.
struct OnboardingTimings {
    std::chrono::milliseconds permissionInterval{1000};
    std::chrono::milliseconds projectInterval{2000};
    std::chrono::milliseconds projectPause{1000};
};

} // namespace qv
