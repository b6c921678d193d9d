#include "platform/sim/simeventposter.h"

#include "platform/sim/simmacos.h"

namespace qv {

SimEventPoster::SimEventPoster(SimMacOS &mac)
    : m_mac(mac)
{
}

void SimEventPoster::postToSystem(const InputEvent &event)
{
    const auto guard = m_mac.lock();
    // Mouse events in the system stream move the cursor with them.
    if (const auto *mouse = std::get_if<MouseEvent>(&event)) {
        m_mac.m_cursor = mouse->location;
    }
    deliver(event, m_mac.m_frontmost, true);
}

void SimEventPoster::postToProcess(ProcessId pid, const InputEvent &event)
{
    const auto guard = m_mac.lock();
    deliver(event, pid, false);
}

void SimEventPoster::warpCursor(const QPointF &location)
{
    const auto guard = m_mac.lock();
    m_mac.m_cursor = location;
}

void SimEventPoster::deliver(const InputEvent &event, ProcessId receiver, bool throughSystem)
{
    ++m_mac.m_counters.postedEvents;
    const SimInputEvent received{event, receiver, throughSystem};
    // A handler may add handlers; iterate over the ones present now.
    const auto handlers = m_mac.m_eventHandlers;
    for (const auto &handler : handlers) {
        handler(received);
    }
}

} // namespace qv
