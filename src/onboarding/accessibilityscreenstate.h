#pragma once

namespace qv {

// What the Accessibility screen shows below its title: the granted line once
// the permission is known, else the explanation with its two buttons.
struct AccessibilityScreenState {
    bool showsGranted = false;
    bool showsRequest = true;

    static AccessibilityScreenState of(bool accessibilityGranted);

    friend bool operator==(const AccessibilityScreenState &, const AccessibilityScreenState &) = default;
};

} // namespace qv
