#pragma once

#include "platform/inputevent.h"
#include "platform/processid.h"

namespace qv {

// A posted event as the simulated applications receive it.
struct SimInputEvent {
    InputEvent event;
    // The process it was posted to, or the frontmost one for the system stream
    // (0 when no application is in front).
    ProcessId receiver = 0;
    bool throughSystem = false;
};

} // namespace qv
