#include "platform/sim/simhittest.h"

#include "platform/sim/simmacos.h"
#include "platform/axnames.h"

namespace qv {

std::optional<QRectF> SimHitTest::frame(const SimNode &node)
{
    const AXValue position = node.value(ax::position);
    const AXValue size = node.value(ax::size);
    const QPointF *topLeft = axValueAs<QPointF>(position);
    const QSizeF *extent = axValueAs<QSizeF>(size);
    if (!topLeft || !extent) {
        return std::nullopt;
    }
    return QRectF(*topLeft, *extent);
}

bool SimHitTest::contains(const QRectF &rect, const QPointF &point)
{
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() && point.y() < rect.bottom();
}

quint64 SimHitTest::deepest(SimMacOS &mac, quint64 node, const QPointF &point)
{
    // Later children lie above earlier ones.
    const std::vector<quint64> &children = mac.tree().find(node)->children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        const auto childFrame = frame(*mac.tree().find(*child));
        if (childFrame && contains(*childFrame, point)) {
            return deepest(mac, *child, point);
        }
    }
    return node;
}

quint64 SimHitTest::inWindow(SimMacOS &mac, quint64 window, const QPointF &point)
{
    // A sheet shuts off the rest of its window.
    for (const quint64 child : mac.tree().find(window)->children()) {
        const SimNode &sheet = *mac.tree().find(child);
        if (sheet.text(ax::role) == ax::sheetRole) {
            const auto sheetFrame = frame(sheet);
            return sheetFrame && contains(*sheetFrame, point) ? deepest(mac, child, point) : window;
        }
    }
    return deepest(mac, window, point);
}

SimHit SimHitTest::at(SimMacOS &mac, const QPointF &point, std::optional<ProcessId> process)
{
    std::vector<ProcessId> order;
    const std::optional<ProcessId> front = mac.frontmost();
    if (front && (!process || *process == *front)) {
        order.push_back(*front);
    }
    for (const SimApplication &application : mac.applications()) {
        const ProcessId pid = application.info.pid;
        if ((!process || *process == pid) && pid != front.value_or(0)) {
            order.push_back(pid);
        }
    }
    for (const ProcessId pid : order) {
        const SimApplication *application = mac.application(pid);
        for (const quint64 child : mac.tree().find(application->node)->children()) {
            const SimNode &window = *mac.tree().find(child);
            if (window.text(ax::role) != ax::windowRole) {
                continue;
            }
            const auto windowFrame = frame(window);
            if (windowFrame && contains(*windowFrame, point)) {
                return {pid, child, inWindow(mac, child, point)};
            }
        }
    }
    return {};
}

} // namespace qv
