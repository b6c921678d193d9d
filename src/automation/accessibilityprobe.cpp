#include "automation/accessibilityprobe.h"

#include "automation/logicpro.h"
#include "platform/accessibility.h"
#include "platform/workspace.h"
#include "platform/axnames.h"

namespace qv {

AccessibilityProbe::AccessibilityProbe(Workspace &workspace, Accessibility &accessibility)
    : m_workspace(workspace)
    , m_accessibility(accessibility)
{
}

AXError AccessibilityProbe::check() const
{
    auto target = m_workspace.firstApplication(LogicPro::bundleIdentifier);
    if (!target) {
        target = m_workspace.firstApplication(LogicPro::finderBundleIdentifier);
    }
    if (!target) {
        return AXError::APIDisabled;
    }
    const AXElement application = m_accessibility.applicationElement(target->pid);
    return m_accessibility.copyAttribute(application, ax::role).error;
}

} // namespace qv
