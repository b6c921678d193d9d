#pragma once

#include "platform/eventposter.h"

namespace qv {

class SimMacOS;

// The event port of the simulated macOS: counts every event and hands it to
// the simulator's event handlers.
class SimEventPoster : public EventPoster {
public:
    explicit SimEventPoster(SimMacOS &mac);

    void postToSystem(const InputEvent &event) override;
    void postToProcess(ProcessId pid, const InputEvent &event) override;
    void warpCursor(const QPointF &location) override;

private:
    void deliver(const InputEvent &event, ProcessId receiver, bool throughSystem);

    SimMacOS &m_mac;
};

} // namespace qv
