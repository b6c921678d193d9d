#pragma once

#include "onboarding/onboardingscreen.h"

#include <array>
#include <optional>

namespace qv {

// The onboarding's screens in the order the flow shows them. The
// coordinator's screen index is a place in this list; the window's stack of
// screens, its progress dots and its frame all follow it, so adding or moving
// a screen happens here alone.
class OnboardingOrder {
public:
    struct Step {
        OnboardingScreen screen;
        // Whether the progress dots show this screen.
        bool hasDot;
    };

    static constexpr std::array kSteps{
        // Only until the flow has been completed once, so it needs no dot.
        Step{OnboardingScreen::welcome, false},
        Step{OnboardingScreen::accessibility, true},
        Step{OnboardingScreen::logicProject, true},
        Step{OnboardingScreen::instructions, true},
        Step{OnboardingScreen::setUpStems, true},
    };

    static constexpr int size() { return int(kSteps.size()); }

    // -1 for a screen the list leaves out: it is never shown.
    static constexpr int placeOf(OnboardingScreen screen)
    {
        for (int place = 0; place < size(); ++place) {
            if (kSteps[place].screen == screen) {
                return place;
            }
        }
        return -1;
    }

    // None beyond the list.
    static constexpr std::optional<Step> stepAt(int place)
    {
        if (place < 0 || place >= size()) {
            return std::nullopt;
        }
        return kSteps[place];
    }
};

// A screen listed twice would have two places.
static_assert([] {
    for (int place = 0; place < OnboardingOrder::size(); ++place) {
        if (OnboardingOrder::placeOf(OnboardingOrder::kSteps[place].screen) != place) {
            return false;
        }
    }
    return true;
}());

} // namespace qv
