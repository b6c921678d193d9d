#pragma once

namespace qv {

// What the onboarding window shows for the coordinator's screen index: the
// screen drawn, and whether the progress dots are shown above it.
struct OnboardingFrame {
    // An index beyond the flow's screens draws the welcome.
    int screen = 0;
    // The welcome has no dots; screens 1 to 4 each have theirs.
    bool showsDots = false;

    static OnboardingFrame of(int screenIndex);

    friend bool operator==(const OnboardingFrame &, const OnboardingFrame &) = default;
};

} // namespace qv
