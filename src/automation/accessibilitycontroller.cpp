#include "automation/accessibilitycontroller.h"

#include "automation/accessibilityprobe.h"
#include "automation/logicpro.h"
#include "automation/savepaneldriver.h"
#include "automation/solocontrol.h"
#include "automation/speedcalibrator.h"
#include "platform/workspace.h"
#include "platform/axnames.h"

#include <algorithm>

namespace qv {

namespace {
// Keeps a deadline representable however long a time-out a matrix asks for.
constexpr double kLongestWaitSeconds = 365.0 * 24 * 3600;
} // namespace

AccessibilityController::AccessibilityController(Accessibility &accessibility, Workspace &workspace,
                                                 EventPoster &events, FileEvents &fileEvents, Clock &clock)
    : m_workspace(workspace)
    , m_eventPoster(events)
    , m_fileEvents(fileEvents)
    , m_clock(clock)
    , m_reader(accessibility)
    , m_search(m_reader, clock)
    , m_events(events)
{
}

std::optional<RunningApplication> AccessibilityController::logic() const
{
    return m_workspace.firstApplication(LogicPro::bundleIdentifier);
}

std::optional<AXElementList> AccessibilityController::logicWindows(double messagingTimeoutSeconds) const
{
    const auto running = logic();
    if (!running) {
        return std::nullopt;
    }
    AXElement application = accessibility().applicationElement(running->pid);
    if (messagingTimeoutSeconds > 0) {
        accessibility().setMessagingTimeout(application, messagingTimeoutSeconds);
    }
    return m_reader.optionalElementList(ax::windows, application);
}

void AccessibilityController::setCachedTracksHeader(std::optional<AXElement> header)
{
    if (header != m_cachedTracksHeader) {
        m_cachedSoloCheckBoxes.clear();
    }
    m_cachedTracksHeader = header;
}

Clock::Duration AccessibilityController::scaled(Clock::Duration base) const
{
    return Clock::Duration(static_cast<Clock::Duration::rep>(static_cast<double>(base.count()) * m_slownessFactor));
}

void AccessibilityController::waitScaled(Clock::Duration base) const
{
    m_clock.sleepFor(scaled(base));
}

Clock::TimePoint AccessibilityController::deadlineAfter(double seconds) const
{
    const double bounded = seconds > 0 ? std::min(seconds, kLongestWaitSeconds) : 0.0;
    return m_clock.now() + fromSeconds(bounded);
}

AXError AccessibilityController::checkAccessibilityPermission() const
{
    return AccessibilityProbe(m_workspace, accessibility()).check();
}

void AccessibilityController::calibrateSlowness()
{
    SpeedCalibrator(*this).calibrate();
}

void AccessibilityController::clearAll()
{
    SoloControl(*this).clearAll();
}

std::optional<BounceError> AccessibilityController::soloTracks(const QStringList &names, bool solo,
                                                               AppleScriptBridge &bridge)
{
    return SoloControl(*this).soloTracks(names, solo, bridge);
}

DialogWaitResult AccessibilityController::waitForBounceDialog(const QString &prefix, double timeoutSeconds,
                                                              std::stop_token stop) const
{
    return BounceDialog(*this).waitForBounceDialog(prefix, timeoutSeconds, std::move(stop));
}

std::optional<BounceError> AccessibilityController::pressDialogButton(const QStringList &labels, const QString &prefix,
                                                                      const AXElement &dialog) const
{
    return BounceDialog(*this).pressDialogButton(labels, prefix, dialog);
}

void AccessibilityController::waitForDialogGone(const QString &prefix, double timeoutSeconds) const
{
    BounceDialog(*this).waitForDialogGone(prefix, timeoutSeconds);
}

SavePanelOutcome AccessibilityController::handleSavePanel(const QString &baseName, const QString &fileName,
                                                          const QUrl &outputDirectory, double timeoutSeconds,
                                                          AppleScriptBridge &bridge) const
{
    return SavePanelDriver(*this).handleSavePanel(baseName, fileName, outputDirectory, timeoutSeconds, bridge);
}

} // namespace qv
