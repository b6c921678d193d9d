#pragma once

#include "platform/clock.h"

#include <QMap>
#include <QStringList>

namespace qv {

// How Logic's track list reacts to scrolling and to its Solo checkboxes; the
// faults the solo control and the scrolling must get through.
struct SimTrackListKnobs {
    // Wheel events move the list the other way ("natural" scrolling turned around).
    bool wheelInverted = false;
    // Wheel events do not move the list at all.
    bool wheelDead = false;
    // The rows keep drifting, so their positions never settle.
    bool neverSettles = false;
    // Synthesized mouse clicks reach the checkboxes but change nothing; a
    // press through the accessibility interface (System Events) still works.
    bool ignoresClicks = false;
    // Tracks whose Solo checkbox does not change, whatever is done to it.
    QStringList stuckSolos;
    // Linked tracks: switching the Solo of a track named by a key switches
    // the tracks named by its value to the same state.
    QMap<QString, QString> linkedSolos;

    // A clicked checkbox changes this long after the click.
    Clock::Duration checkBoxDelay = std::chrono::milliseconds(40);
    // Cmd+Up scrolls to the top in an animation of this length.
    Clock::Duration scrollToTopDuration = std::chrono::milliseconds(200);
};

} // namespace qv
