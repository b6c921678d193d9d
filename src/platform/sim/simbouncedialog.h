#pragma once

#include "platform/axerror.h"
#include "platform/processid.h"

#include <QString>

#include <functional>

namespace qv {

class SimMacOS;

// Logic's bounce dialog: a window with the destination settings, "Cancel" and
// a confirm button.
class SimBounceDialog {
public:
    struct Actions {
        // Answers the press of the confirm button.
        std::function<AXError()> confirm;
        std::function<void()> cancel;
    };

    // Builds the dialog as the application's front window (a dialog never
    // becomes main) and returns its node.
    static quint64 build(SimMacOS &mac, ProcessId pid, const QString &title, const QString &confirmLabel,
                         const Actions &actions);
};

} // namespace qv
