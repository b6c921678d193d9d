#include "onboarding/accessibilityscreenstate.h"

namespace qv {

AccessibilityScreenState AccessibilityScreenState::of(bool accessibilityGranted)
{
    return {accessibilityGranted, !accessibilityGranted};
}

} // namespace qv
