#pragma once

#include <QUuid>

#include <QtGlobal>

class QDropEvent;
class QMimeData;

namespace qv {

class AppState;
class StemGroupEditorModel;

// What a drop in the editor does, by target: a card takes the names into its
// group, the list outside the cards makes a new group of unassigned tracks,
// the track list unassigns the names, and a moved card reorders the groups.
// A drop's data is read at once on the GUI thread.
class DropDispatcher {
public:
    DropDispatcher(AppState &app, StemGroupEditorModel &model);

    // Whether a target takes this drag: names as text, or a card move.
    static bool carriesNames(const QMimeData &data);
    static bool carriesGroupMove(const QMimeData &data);
    // Takes a drag or drop a target wants: as proposed inside the application,
    // as a copy from another one (which deletes what it moved), or not at all
    // when that one allows no copy. Returns whether it was taken.
    static bool accept(QDropEvent &event);

    void dropOnCard(const QMimeData &data, const QUuid &groupId);
    void dropOnList(const QMimeData &data);
    void dropOnTrackList(const QMimeData &data);
    // Puts the moved cards before the group at `destination` (the count means
    // the end); a move that keeps the order changes nothing.
    void dropGroupMove(const QMimeData &data, qsizetype destination);

private:
    AppState &m_app;
    StemGroupEditorModel &m_model;
};

} // namespace qv
