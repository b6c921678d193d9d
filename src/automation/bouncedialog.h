#pragma once

#include "automation/bounceerror.h"
#include "automation/cancelled.h"
#include "platform/axelement.h"

#include <QStringList>

#include <optional>
#include <stop_token>
#include <variant>

namespace qv {

class AccessibilityController;

// The dialog window, or why none was found.
using DialogWaitResult = std::variant<AXElement, BounceError, Cancelled>;

// Logic's bounce dialog, known only by the beginning of its window title:
// waiting for it, pressing its confirm button and waiting until none is left.
class BounceDialog {
public:
    explicit BounceDialog(const AccessibilityController &controller);

    // Logic's first window whose title begins with the prefix.
    std::optional<AXElement> logicWindowWithTitlePrefix(const QString &prefix) const;
    // Looks every 100 ms until the deadline; a stop during a pause ends the
    // wait with Cancelled.
    DialogWaitResult waitForBounceDialog(const QString &prefix, double timeoutSeconds, std::stop_token stop) const;
    // Presses the first button, in label order, that takes the press. A dialog
    // that Logic replaced since it was found is found again by the prefix.
    std::optional<BounceError> pressDialogButton(const QStringList &labels, const QString &prefix,
                                                 const AXElement &dialog) const;
    // Looks every 500 ms until no such window is left or the time-out passes;
    // never fails, as a lingering dialog must not stop a bounce.
    void waitForDialogGone(const QString &prefix, double timeoutSeconds) const;

private:
    const AccessibilityController &m_controller;
};

} // namespace qv
