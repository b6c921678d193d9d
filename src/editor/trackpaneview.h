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
    const QList<TrackRowView *> &rows() const { return m_rows; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void rebuild();
    void rebuildRows();
    void showSelection();
    void addRow(const ImportedTrack &track, bool muted);

    StemGroupEditorModel &m_model;
    DropDispatcher &m_drops;
    QLabel *m_header;
    QWidget *m_emptyState;
    QScrollArea *m_scroll;
    QVBoxLayout *m_rowsLayout;
    QLabel *m_mutedHeader;
    QList<TrackRowView *> m_rows;
    QList<QUuid> m_shownIds;
    qsizetype m_importedCount = -1;
};

} // namespace qv
