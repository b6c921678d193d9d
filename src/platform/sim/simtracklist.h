#pragma once

#include "platform/sim/simhittest.h"
#include "platform/sim/siminputevent.h"
#include "platform/sim/simtrackswindow.h"

#include <QStringList>

#include <memory>

namespace qv {

class SimLogicPro;
class SimMacOS;

// The moving part of Logic's Tracks window: the track rows under the viewport
// of the tracks scroll area.
//
// - The rows, their checkboxes and the "Tracks header" report their positions
//   shifted up by the scroll offset; rows outside the viewport keep their
//   off-screen positions, and clicks there miss (SimHitTest clips to the
//   scroll area).
// - Wheel events over the list move it: those posted to Logic's process at
//   their location, those posted to the system at the cursor. A positive
//   wheel value moves the rows down.
// - Cmd+Up, received by Logic, scrolls to the top in a short animation.
// - The scroll area's vertical scroll bar reports the offset as a value from
//   0 to 1 and takes a new one.
// - A click on a Solo checkbox switches it a little later; a press through
//   the accessibility interface ("AXPress", as System Events clicks) switches
//   it at once. The other checkboxes of a row take no clicks.
//
// The knobs are Logic's (SimLogicKnobs::trackList), read at each event. The
// list lives as long as its window is open; the simulator's event handler
// that it installs does nothing once it is gone.
class SimTrackList : public std::enable_shared_from_this<SimTrackList> {
public:
    // The list over the rows of Logic's project window, with its behaviour installed.
    static std::shared_ptr<SimTrackList> install(SimLogicPro &logic, ProcessId pid, const SimTracksWindow &window);

    SimTrackList(SimLogicPro &logic, ProcessId pid, const SimTracksWindow &window);

    // How far the rows are scrolled up, in points: 0 at the top.
    double scrollOffset() const;
    double maxScrollOffset() const;
    void setScrollOffset(double offset);
    // The visible part of the list in screen points.
    QRectF viewport() const;
    // The names of the rows whose Solo checkbox is on, in row order.
    QStringList soloedTracks() const;

private:
    void installBehaviour();
    void shiftPositions(quint64 node);
    QPointF shifted(const QPointF &position) const;
    void handle(const SimInputEvent &received);
    bool isOverList(const SimHit &hit) const;
    void scrollBy(qint32 wheel);
    void animateToTop();
    void switchSolo(std::size_t row);

    SimMacOS &m_mac;
    SimLogicPro &m_logic;
    const ProcessId m_pid;
    const SimTracksWindow m_window;
    // The tracks' names in row order.
    QStringList m_names;
    double m_offset = 0;
    // Raised by every scroll, so that a newer one ends an animation under way.
    quint64 m_scrollGeneration = 0;
};

} // namespace qv
