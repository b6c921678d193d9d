#include "onboarding/accessibilitypoll.h"

#include "onboarding/onboardingcoordinator.h"
#include "platform/systemlog.h"

namespace qv {

namespace {

struct TrustReading {
    AXError code = AXError::Success;
    bool trusted = false;
};

} // namespace

AccessibilityPoll::AccessibilityPoll(OnboardingCoordinator &coordinator, Executor &automation, Executor &gui,
                                     AccessibilityProbe probe, std::function<bool()> trustCheck,
                                     std::function<void()> onGranted, std::chrono::milliseconds interval)
    : OnboardingPoll(coordinator, automation, gui)
    , m_probe(probe)
    , m_trustCheck(std::move(trustCheck))
    , m_onGranted(std::move(onGranted))
    , m_interval(interval)
{
    start();
}

void AccessibilityPoll::begin()
{
    write(QStringLiteral("[AXPoll] startAccessibilityPolling task started"));
    turn();
}

void AccessibilityPoll::cancelled()
{
    write(QStringLiteral("[AXPoll] task cancelled — exiting"));
}

void AccessibilityPoll::turn()
{
    runTurn(
        [probe = m_probe, trustCheck = m_trustCheck] {
            TrustReading reading;
            reading.code = probe.check();
            reading.trusted = trustCheck();
            return reading;
        },
        [this](const TrustReading &reading) {
            write(QStringLiteral("[AXPoll] rawCode=%1 trusted=%2")
                      .arg(axErrorCode(reading.code))
                      .arg(reading.trusted ? 1 : 0));
            if (!reading.trusted) {
                waitThen(m_interval, [this] { turn(); });
                return;
            }
            write(QStringLiteral("[AXPoll] trusted — calling onGranted()"));
            finish();
            coordinator()->setAccessibilityGranted();
            // Last: granting may move the flow on, which lets this poll go.
            const std::function<void()> onGranted = m_onGranted;
            onGranted();
        });
}

void AccessibilityPoll::write(const QString &line) const
{
    coordinator()->systemLog().write(line);
}

} // namespace qv
