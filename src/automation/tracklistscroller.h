#pragma once

#include "automation/attributevalues.h"
#include "platform/axvalue.h"
#include "platform/inputevent.h"
#include "platform/processid.h"

#include <QRectF>

#include <optional>

namespace qv {

class AccessibilityController;

// One reading of where Logic's track list stands.
struct TrackListPositions {
    std::optional<double> tracksHeaderY;
    // The centre of the first row.
    std::optional<double> firstRowY;
};

// Moves Logic Pro's track list so that the solo control can click its rows:
// to the top, until it stands still, and far enough to bring one element into
// view (by scroll wheel, with the scroll bar as the fallback). Also the
// geometry and searches the solo control shares. Nothing here fails: every
// problem is logged and answered by a fallback or a quiet return. The waits
// are fixed (not scaled by the slowness factor) and take no stop request.
class TrackListScroller {
public:
    // The "Tracks header" is looked for at depths 0 to 9.
    static constexpr int kHeaderDepthLimit = 9;

    explicit TrackListScroller(AccessibilityController &controller);

    // The frame of Logic's first window titled "… - Tracks"; absent when Logic
    // does not run or the window or its geometry cannot be read.
    std::optional<QRectF> tracksWindowFrame() const;
    // The part of the window frame where rows can be seen and clicked: the
    // frame cut down to the tracks scroll area, or the whole frame when the
    // scroll area's geometry cannot be read. Rows scrolled above the list still
    // report positions inside the window (under its toolbars), where a click
    // would land on something else.
    QRectF visibleTrackList(const AXElement &application, const QRectF &windowFrame) const;
    // A focus click into the Tracks window and Cmd+Up, both posted to Logic's
    // process; returns at once (waitForTrackListStable waits for the effect).
    void scrollToTop(ProcessId pid) const;
    // True once the first row has stood still for three readings, or after a
    // fixed settle when no first row could be read in 1.5 s; false when the
    // first row kept moving until then.
    bool waitForTrackListStable(const AXElement &application) const;
    // The scroll area holding the "Tracks header", kept in the controller's
    // cache while one attribute read on it still succeeds.
    std::optional<AXElement> findTracksScrollArea(const AXElement &root) const;
    // Tries to bring the element's centre inside the frame: wheel events
    // (first to Logic's process, then through the system at the warped cursor,
    // reversing the sign when the element does not move or moves away), then
    // the scroll bar. The name serves the log lines only.
    void scrollIntoView(const QString &name, const AXElement &element, ProcessId pid, const QRectF &frame) const;

    // The "Tracks header" element and the attributes asked for.
    struct TracksHeader {
        AXElement element;
        AttributeValues values;
    };

    std::optional<QPointF> elementCenter(const AXElement &element) const;
    std::optional<AXElement> findTracksHeader(const AXElement &root) const;
    // The header with the attributes read in the request that checks that the
    // cached header still is one; searched for again when it is not.
    std::optional<TracksHeader> tracksHeader(const AXElement &root, const QStringList &attributes) const;
    TrackListPositions trackListPositions(const AXElement &root) const;
    std::optional<double> tracksScrollAreaY(const AXElement &root) const;

    // A pixel scroll of the delta rounded to whole points (halves away from zero).
    static ScrollWheelEvent makeScrollWheelEvent(double delta, const QPointF &location);
    // As the platform's rectangles hold points: left and top edges inside,
    // right and bottom edges outside.
    static bool frameContains(const QRectF &frame, const QPointF &point);

private:
    // The attribute's value; absent when the read fails or gives no value.
    std::optional<AXValue> readValue(const AXElement &element, const QString &attribute) const;
    std::optional<QRectF> elementFrame(const AXElement &element) const;
    bool inside(const std::optional<QPointF> &point, const QRectF &frame) const;
    void scrollWithScrollBar(const QString &name, const AXElement &element, ProcessId pid, const QRectF &frame) const;

    AccessibilityController &m_controller;
};

} // namespace qv
