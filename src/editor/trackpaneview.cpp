#include "editor/trackpaneview.h"

#include "editor/dropdispatcher.h"
#include "editor/editorcolors.h"
#include "editor/editoricons.h"
#include "editor/plaintext.h"
#include "editor/stemgroupeditormodel.h"
#include "editor/trackrowview.h"
#include "model/stemgroupmanager.h"

#include <QDropEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qv {

namespace {

void useSecondaryColour(QWidget &widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, EditorColors::secondary(palette));
    widget.setPalette(palette);
}

QWidget *emptyState(QWidget *parent)
{
    auto *state = new QWidget(parent);
    auto *column = new QVBoxLayout(state);
    column->setSpacing(12);
    column->addStretch();
    auto *icon = new QLabel(state);
    icon->setPixmap(EditorIcons::pixmap(QStringLiteral("waveform"),
                                        EditorColors::withAlpha(EditorColors::secondary(state->palette()), 0.6), 34));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel *text = plainLabel(QStringLiteral("Import from Logic to get started."), state);
    useSecondaryColour(*text);
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch();
    return state;
}

} // namespace

TrackPaneView::TrackPaneView(StemGroupEditorModel &model, DropDispatcher &drops, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_drops(drops)
{
    setAcceptDrops(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = plainLabel(QString(), this);
    QFont headline = m_header->font();
    headline.setBold(true);
    headline.setPointSizeF(headline.pointSizeF() * 1.1);
    m_header->setFont(headline);
    m_header->setContentsMargins(12, 10, 12, 6);
    column->addWidget(m_header);

    m_emptyState = emptyState(this);
    column->addWidget(m_emptyState, 1);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget;
    list->setAutoFillBackground(false);
    m_rowsLayout = new QVBoxLayout(list);
    m_rowsLayout->setContentsMargins(6, 0, 6, 6);
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->addStretch(1);
    m_scroll->setWidget(list);
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);

    m_mutedHeader = plainLabel(QString(), list);
    QFont caption = m_mutedHeader->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_mutedHeader->setFont(caption);
    m_mutedHeader->setContentsMargins(6, 10, 6, 4);
    useSecondaryColour(*m_mutedHeader);

    connect(&model, &StemGroupEditorModel::changed, this, &TrackPaneView::rebuild);
    connect(&model, &StemGroupEditorModel::selectionChanged, this, &TrackPaneView::showSelection);
    rebuild();
}

void TrackPaneView::rebuild()
{
    m_header->setText(m_model.unassignedHeader());
    const bool hasTracks = m_model.hasImportedTracks();
    m_emptyState->setVisible(!hasTracks);
    m_scroll->setVisible(hasTracks);
    rebuildRows();
    const qsizetype imported = m_model.manager().importedTracks().size();
    if (imported != m_importedCount) {
        m_importedCount = imported;
        m_scroll->verticalScrollBar()->setValue(0);
    }
}

void TrackPaneView::rebuildRows()
{
    const QList<ImportedTrack> unmuted = m_model.unassignedTracks(false);
    const QList<ImportedTrack> muted = m_model.unassignedTracks(true);
    QList<QUuid> ids;
    for (const QList<ImportedTrack> *tracks : {&unmuted, &muted}) {
        for (const ImportedTrack &track : *tracks) {
            ids.append(track.id);
        }
    }
    if (ids == m_shownIds) {
        return;
    }
    m_shownIds = ids;
    // A row may be the source of the drag whose drop brought this change:
    // it goes once the drag has returned.
    for (TrackRowView *row : std::as_const(m_rows)) {
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    m_rowsLayout->removeWidget(m_mutedHeader);
    for (const ImportedTrack &track : unmuted) {
        addRow(track, false);
    }
    m_mutedHeader->setVisible(!muted.isEmpty());
    if (!muted.isEmpty()) {
        m_mutedHeader->setText(m_model.mutedHeader());
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, m_mutedHeader);
    }
    for (const ImportedTrack &track : muted) {
        addRow(track, true);
    }
    showSelection();
}

void TrackPaneView::addRow(const ImportedTrack &track, bool muted)
{
    TrackRowView::DragNames dragNames;
    if (!muted) {
        dragNames = [this, name = track.name] { return m_model.dragNames(name); };
    }
    auto *row = new TrackRowView(track, std::move(dragNames));
    if (muted) {
        auto *fade = new QGraphicsOpacityEffect(row);
        fade->setOpacity(0.45);
        row->setGraphicsEffect(fade);
    }
    connect(row, &TrackRowView::tapped, this,
            [this, name = track.name](Qt::KeyboardModifiers modifiers) { m_model.clickTrack(name, modifiers); });
    m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row);
    m_rows.append(row);
}

void TrackPaneView::showSelection()
{
    for (TrackRowView *row : std::as_const(m_rows)) {
        row->setSelected(m_model.selection().contains(row->trackName()));
    }
}

void TrackPaneView::mousePressEvent(QMouseEvent *event)
{
    m_model.clearSelection();
    event->accept();
}

void TrackPaneView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData() && DropDispatcher::carriesNames(*event->mimeData())) {
        event->acceptProposedAction();
    }
}

void TrackPaneView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData() && DropDispatcher::carriesNames(*event->mimeData())) {
        event->acceptProposedAction();
    }
}

void TrackPaneView::dropEvent(QDropEvent *event)
{
    event->acceptProposedAction();
    m_drops.dropOnTrackList(*event->mimeData());
}

} // namespace qv
