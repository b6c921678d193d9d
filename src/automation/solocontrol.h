#pragma once

#include "automation/bounceerror.h"
#include "automation/tracklistscroller.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace qv {

class AccessibilityController;
class AppleScriptBridge;

// Solos exactly a set of Logic Pro's tracks, and clears all solos, by clicking
// the rows' Solo checkboxes with synthesized mouse clicks (Logic first brought
// to the front, each row scrolled into view before its click). Accessibility
// only finds the rows and reads states and positions. Track names match as
// whole strings (model/namematch). The waits are fixed and take no stop
// request: a half-done solo is worse than a late one.
class SoloControl {
public:
    explicit SoloControl(AccessibilityController &controller);

    // Switches off every Solo checkbox that is on, in up to three passes.
    // Never fails and reports no solo that stayed on.
    void clearAll() const;
    // Sets the Solo of every row whose track is named in the list (muted and
    // switched-off tracks left out) to the wanted state. Solo on is verified:
    // every target whose state can be read must be soloed and no other row;
    // targets still off get the System Events script, then a recount decides.
    // The failure, or nothing.
    std::optional<BounceError> soloTracks(const QStringList &names, bool solo, AppleScriptBridge &bridge) const;

    // The first direct child that is a checkbox with exactly this description.
    std::optional<AXElement> childCheckbox(const QString &description, const AXElement &element) const;
    // The name between the row description's first “ and last ”.
    std::optional<QString> rowTrackName(const AXElement &row) const;
    // A left click at the screen point, through the system's event stream.
    void postClick(const QPointF &point) const;

    // The System Events script that sets the Solo of the first row of each
    // name (found by “name” in the row's description) along the Tracks
    // window's fixed element path; empty for no names. Names are written as
    // AppleScript strings, backslashes and double quotes escaped.
    static QString soloScript(const QStringList &names, bool solo);

private:
    // A target row, or a soloed checkbox for clearAll, with the track's name.
    struct NamedElement {
        QString name;
        AXElement element;
    };
    // One row as one pass over the rows read it.
    struct RowSolo {
        AXElement row;
        std::optional<QString> name;
        bool hasSoloCheckBox = false;
        std::optional<qint64> solo;
    };
    // What the Solo states say of a solo request.
    struct SoloCheck {
        int soloedTargets = 0;
        // Targets whose Solo reads as off, and other rows whose Solo is on ("?" for a row without a name).
        QStringList unsoloedTargets;
        QStringList others;

        bool needsScript() const { return !unsoloedTargets.isEmpty() || soloedTargets == 0; }
    };

    static QStringList namesOf(const std::vector<NamedElement> &elements);
    // Activates Logic and polls until it is in front (2 s at most); the
    // milliseconds it took, 2000 when it never came.
    int bringLogicToFront(ProcessId pid) const;
    void bringQuaverlayToFront() const;
    std::optional<qint64> checkBoxState(const AXElement &checkBox) const;
    std::optional<AXElementList> rows(const AXElement &header) const;
    std::vector<NamedElement> selectTargets(const AXElementList &rows, const QStringList &names) const;
    // The visible part of the track list, logged under the label.
    std::optional<QRectF> visibleFrame(const AXElement &application, const QString &label) const;
    // Whether it clicked.
    bool handleTarget(const NamedElement &target, bool solo, ProcessId pid, const std::optional<QRectF> &frame) const;
    void clearSolo(int pass, const NamedElement &solo, ProcessId pid, const std::optional<QRectF> &frame) const;
    // Checks the states read after the clicks; the header found before them
    // serves when Logic's list cannot be found again.
    std::optional<BounceError> verify(const AXElement &application, const AXElement &header,
                                      const std::optional<std::vector<RowSolo>> &states,
                                      const std::vector<NamedElement> &targets, AppleScriptBridge &bridge) const;
    // The rows' names and Solo states, in one pass; absent when the rows cannot be read.
    std::optional<std::vector<RowSolo>> soloStates(const AXElement &header) const;
    // One log line per named row that has a Solo checkbox.
    void dumpSoloStates(const std::optional<std::vector<RowSolo>> &states) const;
    static SoloCheck checkSolos(const std::optional<std::vector<RowSolo>> &states, const std::vector<NamedElement> &targets);

    AccessibilityController &m_controller;
    TrackListScroller m_scroller;
};

} // namespace qv
