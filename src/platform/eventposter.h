#pragma once

#include "platform/inputevent.h"
#include "platform/processid.h"

namespace qv {

// Posts synthesized input: to the system's event stream (it reaches whatever
// is under the cursor or has the keyboard focus) or to one process only.
class EventPoster {
public:
    virtual ~EventPoster() = default;
    virtual void postToSystem(const InputEvent &event) = 0;
    virtual void postToProcess(ProcessId pid, const InputEvent &event) = 0;
    // Moves the mouse cursor without generating events.
    virtual void warpCursor(const QPointF &location) = 0;
};

} // namespace qv
