#pragma once

#include "automation/bounceerror.h"
#include "automation/tracklistscroller.h"

#include <QStringList>

#include <optional>
#include <unordered_map>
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
    // A checkbox with the state read when it was found.
    struct CheckBox {
        AXElement element;
        std::optional<qint64> state;
    };
    // The names read from rows, by row; rows keep their names through Solo clicks.
    using RowNames = std::unordered_map<AXElement, std::optional<QString>>;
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
    // The first checkbox of each description among the element's direct
    // children, each child read in one request.
    std::unordered_map<QString, CheckBox> findCheckBoxes(const AXElement &element, const QStringList &descriptions) const;
    // The row's Solo checkbox with its state: the cached one while it
    // answers, else found again among the row's children.
    std::optional<CheckBox> soloCheckBox(const AXElement &row) const;
    // The header's rows, read with the check that the header is still there.
    std::optional<AXElementList> rows(const TrackListScroller::TracksHeader &header) const;
    std::vector<NamedElement> selectTargets(const AXElementList &rows, const QStringList &names, RowNames &read) const;
    // The visible part of the track list, logged under the label.
    std::optional<QRectF> visibleFrame(const AXElement &application, const QString &label) const;
    // Whether it clicked.
    bool handleTarget(const NamedElement &target, bool solo, ProcessId pid, const std::optional<QRectF> &frame) const;
    void clearSolo(int pass, const NamedElement &solo, ProcessId pid, const std::optional<QRectF> &frame) const;
    // Checks the states read after the clicks; the header found before them
    // serves when Logic's list cannot be found again.
    std::optional<BounceError> verify(const AXElement &application, const AXElement &header, const RowNames &names,
                                      const std::optional<std::vector<RowSolo>> &states,
                                      const std::vector<NamedElement> &targets, AppleScriptBridge &bridge) const;
    // The rows of the header found again (else of the one given), after clicks.
    std::optional<AXElementList> rowsAgain(const AXElement &application, const AXElement &header) const;
    // The rows' names and Solo states, in one pass; the names already read
    // are not read again. Absent when the rows cannot be read.
    std::optional<std::vector<RowSolo>> soloStates(const std::optional<AXElementList> &rows, const RowNames &names) const;
    // One log line per named row that has a Solo checkbox.
    void dumpSoloStates(const std::optional<std::vector<RowSolo>> &states) const;
    static SoloCheck checkSolos(const std::optional<std::vector<RowSolo>> &states, const std::vector<NamedElement> &targets);

    AccessibilityController &m_controller;
    TrackListScroller m_scroller;
};

} // namespace qv
