#pragma once

#include "automation/accessibilityprobe.h"
#include "onboarding/onboardingpoll.h"

namespace qv {

// Checks every interval whether Quaverlay is trusted for Accessibility, the
// first time at once; when it is, records that on the coordinator, calls
// onGranted and ends. Only the trust answer decides; the probe's code is
// logged. Its lines go to the system log only, not to the debug log file.
class AccessibilityPoll final : public OnboardingPoll {
    Q_OBJECT

public:
    AccessibilityPoll(OnboardingCoordinator &coordinator, Executor &automation, Executor &gui, AccessibilityProbe probe,
                      std::function<bool()> trustCheck, std::function<void()> onGranted,
                      std::chrono::milliseconds interval);

private:
    void begin() override;
    void cancelled() override;
    void turn();
    void write(const QString &line) const;

    AccessibilityProbe m_probe;
    std::function<bool()> m_trustCheck;
    std::function<void()> m_onGranted;
    std::chrono::milliseconds m_interval;
};

} // namespace qv
