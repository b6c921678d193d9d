#pragma once

#include "platform/axvalue.h"
#include "platform/clock.h"

#include <optional>

namespace qv {

class AccessibilityController;

// Finds the save panel's go-to-folder sheet: an element with a text field and
// without a "Bounce" button (which would make it the panel itself), among the
// sheets and popovers of the panel, of its parent and of Logic's windows, or
// one of Logic's windows. A snapshot taken before the shortcut tells the new
// sheet from elements that already looked like one.
class GoToFolderUI {
public:
    explicit GoToFolderUI(const AccessibilityController &controller);

    bool looksLikeGoToFolderUI(const AXElement &element) const;
    // Direct children whose role is "AXSheet" or "AXPopover", in order.
    AXElementList sheetAndPopoverChildren(const AXElement &element) const;
    void collectGoToFolderCandidates(const AXElement &element, AXElementList &list) const;
    AXElementList goToFolderSnapshot(const AXElement &panel) const;
    // The first element that looks like the sheet, in search order.
    std::optional<AXElement> findGoToFolderUI(const AXElement &panel) const;
    // Looks at once and then every 100 ms for a sheet that is not in the
    // snapshot; absent at the time-out.
    std::optional<AXElement> waitForGoToFolderUI(const AXElement &panel, const AXElementList &snapshot,
                                                 Clock::Duration timeout) const;
    // The first text field at depths 0 to 7.
    std::optional<AXElement> findAnyTextField(const AXElement &element) const;

private:
    std::optional<AXElement> parentOf(const AXElement &element) const;

    const AccessibilityController &m_controller;
};

} // namespace qv
