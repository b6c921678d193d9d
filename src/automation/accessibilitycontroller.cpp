#include "automation/accessibilitycontroller.h"

#include "automation/accessibilityprobe.h"
#include "automation/logicpro.h"
#include "automation/solocontrol.h"
#include "automation/speedcalibrator.h"
#include "platform/workspace.h"

namespace qv {

AccessibilityController::AccessibilityController(Accessibility &accessibility, Workspace &workspace,
                                                 EventPoster &events, Clock &clock)
    : m_workspace(workspace)
    , m_eventPoster(events)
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

} // namespace qv
