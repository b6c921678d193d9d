#pragma once

#include "platform/axerror.h"

namespace qv {

class Accessibility;
class Workspace;

// Asks whether the accessibility interface serves Quaverlay, by reading the
// role of Logic Pro's application element, or of the Finder's when Logic does
// not run. APIDisabled without asking when neither runs.
class AccessibilityProbe {
public:
    AccessibilityProbe(Workspace &workspace, Accessibility &accessibility);

    AXError check() const;

private:
    Workspace &m_workspace;
    Accessibility &m_accessibility;
};

} // namespace qv
