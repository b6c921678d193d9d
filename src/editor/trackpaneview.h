#pragma once

#include "model/importedtrack.h"

#include <QList>
#include <QUuid>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace qv {

class DropDispatcher;
class StemGroupEditorModel;
class TrackRowView;

// The left pane: the unassigned tracks, unmuted then muted, or the empty state
// before any import. A click on its background clears the selection; names
// dropped on it leave their groups.
class TrackPaneView : public QWidget {
    Q_OBJECT

public:
    TrackPaneView(StemGroupEditorModel &model, DropDispatcher &drops, QWidget *parent = nullptr);

    // The rows as shown, unmuted first.
    QList<TrackRowView *> rows() const { return m_unmuted.rows + m_muted.rows; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // One list of rows (unmuted or muted) and the layout that stacks them.
    struct Section {
        QWidget *box = nullptr;
        QVBoxLayout *layout = nullptr;
        QList<TrackRowView *> rows;
    };

    void showTracks();
    // Brings the section's rows in line with the tracks, keeping the rows of
    // tracks still listed: a drop moves one row, not the whole list.
    void syncRows(Section &section, const QList<ImportedTrack> &tracks, bool muted);
    void showSelection();
    TrackRowView *makeRow(const ImportedTrack &track, bool muted);
    Section makeSection(QWidget *parent, QVBoxLayout *column);

    StemGroupEditorModel &m_model;
    DropDispatcher &m_drops;
    QLabel *m_header;
    QWidget *m_emptyState;
    QScrollArea *m_scroll;
    QLabel *m_mutedHeader;
    Section m_unmuted;
    Section m_muted;
    qsizetype m_importedCount = -1;
};

} // namespace qv
