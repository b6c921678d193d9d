#pragma once

#include <QWidget>

#include <functional>

namespace qv {

class AppState;
class OnboardingCompletion;

// The views the shell shows but does not build: the editor and the
// onboarding build on the shell, so the composition root hands them in.
using EditorFactory = std::function<QWidget *(AppState &, QWidget *parent)>;
using OnboardingFactory = std::function<QWidget *(AppState &, QWidget *parent)>;

struct ShellViews {
    // Start-up step 2: makes the onboarding coordinator, which the caller
    // keeps for the process's lifetime. None (or a null coordinator): no
    // onboarding, every window shows the editor at once.
    std::function<OnboardingCompletion *(AppState &)> onboardingCoordinator;
    // A window's onboarding flow, over that coordinator.
    OnboardingFactory onboarding;
    // A window's editor; none: an empty area.
    EditorFactory editor;
};

} // namespace qv
