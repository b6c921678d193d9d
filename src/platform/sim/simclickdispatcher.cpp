#include "platform/sim/simclickdispatcher.h"

#include "platform/sim/simmacos.h"

namespace qv {

SimClickDispatcher::SimClickDispatcher(SimMacOS &mac)
    : m_mac(mac)
{
}

void SimClickDispatcher::handle(const SimInputEvent &received)
{
    const auto *mouse = std::get_if<MouseEvent>(&received.event);
    if (!mouse) {
        return;
    }
    const std::optional<ProcessId> process =
        received.throughSystem ? std::nullopt : std::optional<ProcessId>(received.receiver);
    const SimHit hit = SimHitTest::at(m_mac, mouse->location, process);
    if (mouse->type == MouseEvent::Type::LeftMouseDown) {
        m_press = Press{hit, received.throughSystem};
        return;
    }
    const std::optional<Press> press = std::exchange(m_press, std::nullopt);
    SimNode *target = hit.element != 0 ? m_mac.tree().find(hit.element) : nullptr;
    const bool clicked = press && press->throughSystem == received.throughSystem && press->hit.element == hit.element
        && target && target->takesClicks();
    if (clicked) {
        target->click();
    } else if (received.throughSystem) {
        ++m_mac.m_counters.misclicks;
    }
}

} // namespace qv
