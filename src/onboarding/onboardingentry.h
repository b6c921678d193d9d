#pragma once

#include "onboarding/onboardingservices.h"
#include "onboarding/onboardingtimings.h"

#include <memory>

namespace qv {

class KeyValueStore;
class OnboardingCompletion;
class OnboardingCoordinator;
class SystemLog;
struct ShellViews;

// The onboarding as the composition root hands it to the shell: the one
// coordinator, made at start-up and kept as long as this object, and every
// window's onboarding view over it.
class OnboardingEntry {
public:
    OnboardingEntry(KeyValueStore &defaults, SystemLog &systemLog, OnboardingServices services,
                    OnboardingTimings timings = {});
    ~OnboardingEntry();

    OnboardingEntry(const OnboardingEntry &) = delete;
    OnboardingEntry &operator=(const OnboardingEntry &) = delete;

    // Fills the shell's onboarding entries; they refer to this object.
    void addTo(ShellViews &views);

private:
    KeyValueStore &m_defaults;
    SystemLog &m_systemLog;
    OnboardingServices m_services;
    OnboardingTimings m_timings;
    std::unique_ptr<OnboardingCoordinator> m_coordinator;
};

} // namespace qv
