#pragma once

#include "platform/processid.h"

#include <QPointF>
#include <QRectF>

#include <optional>

namespace qv {

class SimMacOS;
class SimNode;

// What lies under a screen point.
struct SimHit {
    ProcessId pid = 0;
    // The window under the point and the deepest element of it there (the
    // window itself when none of its elements is); 0 when no window is.
    quint64 window = 0;
    quint64 element = 0;
};

// Finds what a pointer event at a screen point reaches. Windows are taken in
// z-order: the frontmost application's first, then the other applications'
// in launch order, each application's windows front first. Inside a window
// the point goes to the last child (in "AXChildren" order: later ones lie
// above) whose frame holds it, and on down; an element is reached only through
// ancestors whose frames hold the point, so whatever lies outside a scroll
// area's visible part cannot be hit. A window with a sheet ("AXSheet") lets
// points reach the sheet only. Elements without a frame are never hit. Use
// under the simulator's lock.
class SimHitTest {
public:
    // Within the process's windows only, when one is given.
    static SimHit at(SimMacOS &mac, const QPointF &point, std::optional<ProcessId> process = std::nullopt);
    // The node's frame from its "AXPosition" and "AXSize"; absent without both.
    static std::optional<QRectF> frame(const SimNode &node);
    // Half-open, as the platform's rectangles contain points: the left and top
    // edges belong to the rectangle, the right and bottom ones do not.
    static bool contains(const QRectF &rect, const QPointF &point);

private:
    static quint64 inWindow(SimMacOS &mac, quint64 window, const QPointF &point);
    static quint64 deepest(SimMacOS &mac, quint64 node, const QPointF &point);
};

} // namespace qv
