#pragma once

#include "platform/processid.h"

#include <QString>

#include <vector>

namespace qv {

class SimMacOS;
struct SimProject;

// Node ids of one track row and its checkboxes (0 when the row has none).
struct SimTrackRow {
    quint64 row = 0;
    quint64 onOff = 0;
    quint64 mute = 0;
    quint64 solo = 0;
};

// Variations of the window's structure that tests turn.
struct SimTracksLayout {
    // Extra groups wrapped around the tracks scroll area, each pushing the
    // scroll area, the "Tracks header" and the rows one level deeper.
    int extraNesting = 0;
};

// Logic's main window, "<Project> - Tracks", built into the accessibility tree
// the way Logic shows it (depths below the window):
//
//   0 AXWindow "<Project> - Tracks"        AXDocument: the package's file URL
//   1   AXToolbar "Control Bar"            decoy: buttons, checkboxes, a text field
//   1   AXGroup "Inspector"
//   2     AXScrollArea "Inspector"         decoy: a scroll area without track rows
//   1   AXGroup "group"                    the main group
//   2     AXGroup "Global Tracks"
//   2     AXGroup "Tracks"
//   3       AXSplitGroup
//   4         AXGroup "Track List Toolbar"
//   4         AXSplitGroup
//   5           AXScrollArea "Tracks"      the tracks scroll area (+ extraNesting)
//   6             AXGroup "Tracks header"
//   7               AXLayoutItem "Track N “Name”" rows: On/Off, Mute, Solo
//                   (and Record) checkboxes, the name, an alternatives pop-up
//   6             AXScrollBar              the scroll area's AXVerticalScrollBar
//   5           AXScrollArea "Tracks contents"  decoy
//
// Geometry is in screen points: rows kRowHeight high from the top of the
// scroll area, the list scrolled to its top (SimTrackList scrolls it).
class SimTracksWindow {
public:
    static constexpr double kRowHeight = 44;

    // Builds the window in front of the application's windows, as its main window.
    SimTracksWindow(SimMacOS &mac, ProcessId pid, const SimProject &project, const SimTracksLayout &layout);

    quint64 window() const { return m_window; }
    quint64 scrollArea() const { return m_scrollArea; }
    quint64 header() const { return m_header; }
    quint64 scrollBar() const { return m_scrollBar; }
    const std::vector<SimTrackRow> &rows() const { return m_rows; }

private:
    quint64 m_window = 0;
    quint64 m_scrollArea = 0;
    quint64 m_header = 0;
    quint64 m_scrollBar = 0;
    std::vector<SimTrackRow> m_rows;
};

} // namespace qv
