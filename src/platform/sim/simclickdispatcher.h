#pragma once

#include "platform/sim/simhittest.h"
#include "platform/sim/siminputevent.h"

namespace qv {

class SimMacOS;

// Turns posted mouse events into clicks: a button press and release on the
// same element that takes clicks runs its click handler. Events posted to the
// system go to whatever window lies under the point; events posted to one
// process reach only that process's windows. A click posted to the system
// that lands on nothing that takes clicks counts as a misclick; one posted to
// a process merely focuses what it lands on.
class SimClickDispatcher {
public:
    explicit SimClickDispatcher(SimMacOS &mac);

    void handle(const SimInputEvent &received);

private:
    struct Press {
        SimHit hit;
        bool throughSystem = false;
    };

    SimMacOS &m_mac;
    std::optional<Press> m_press;
};

} // namespace qv
