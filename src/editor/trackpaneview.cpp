#include "editor/trackpaneview.h"

#include "editor/dropdispatcher.h"
#include "editor/stemgroupeditormodel.h"
#include "editor/trackrowview.h"
#include "model/stemgroupmanager.h"
#include "ui/emptystatepanel.h"
#include "ui/plaintext.h"
#include "ui/spacing.h"

#include <QDropEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

namespace qv {

TrackPaneView::TrackPaneView(StemGroupEditorModel &model, DropDispatcher &drops, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_drops(drops)
{
    setAcceptDrops(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::around(Spacing::none));
    column->setSpacing(Spacing::none);

    m_header = plainLabel(QString(), TextStyle::header, ColorRole::primary, this);
    m_header->setContentsMargins(Spacing::l, Spacing::heading, Spacing::l, Spacing::s);
    column->addWidget(m_header);

    m_emptyState = new EmptyStatePanel(QStringLiteral("waveform"), QStringLiteral("Import from Logic to get started."), this);
    column->addWidget(m_emptyState, 1);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget;
    auto *listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(Spacing::s, Spacing::none, Spacing::s, Spacing::s);
    listColumn->setSpacing(Spacing::none);
    m_unmuted = makeSection(list, listColumn);
    m_mutedHeader = plainLabel(QString(), TextStyle::caption, ColorRole::secondary, list);
    m_mutedHeader->setContentsMargins(Spacing::s, Spacing::heading, Spacing::s, Spacing::xs);
    listColumn->addWidget(m_mutedHeader);
    m_muted = makeSection(list, listColumn);
    listColumn->addStretch(1);
    m_scroll->setWidget(list);
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);

    connect(&model, &StemGroupEditorModel::changed, this, &TrackPaneView::showTracks);
    connect(&model, &StemGroupEditorModel::selectionChanged, this, &TrackPaneView::showSelection);
    showTracks();
}

TrackPaneView::Section TrackPaneView::makeSection(QWidget *parent, QVBoxLayout *column)
{
    Section section;
    section.box = new QWidget(parent);
    section.layout = new QVBoxLayout(section.box);
    section.layout->setContentsMargins(Spacing::around(Spacing::none));
    section.layout->setSpacing(Spacing::none);
    column->addWidget(section.box);
    return section;
}

void TrackPaneView::showTracks()
{
    m_header->setText(m_model.unassignedHeader());
    const bool hasTracks = m_model.hasImportedTracks();
    m_emptyState->setVisible(!hasTracks);
    m_scroll->setVisible(hasTracks);
    const QList<ImportedTrack> muted = m_model.unassignedTracks(true);
    syncRows(m_unmuted, m_model.unassignedTracks(false), false);
    syncRows(m_muted, muted, true);
    m_mutedHeader->setVisible(!muted.isEmpty());
    m_mutedHeader->setText(m_model.mutedHeader());
    showSelection();
    const qsizetype imported = m_model.manager().importedTracks().size();
    if (imported != m_importedCount) {
        m_importedCount = imported;
        m_scroll->verticalScrollBar()->setValue(0);
    }
}

void TrackPaneView::syncRows(Section &section, const QList<ImportedTrack> &tracks, bool muted)
{
    QSet<QUuid> listed;
    for (const ImportedTrack &track : tracks) {
        listed.insert(track.id);
    }
    QHash<QUuid, TrackRowView *> kept;
    for (qsizetype i = section.rows.size() - 1; i >= 0; --i) {
        TrackRowView *row = section.rows[i];
        if (listed.contains(row->trackId())) {
            kept.insert(row->trackId(), row);
            continue;
        }
        // The row may be the source of the drag whose drop brought this
        // change: it goes once the drag has returned.
        section.layout->removeWidget(row);
        section.rows.removeAt(i);
        row->hide();
        row->deleteLater();
    }
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        if (i < section.rows.size() && section.rows[i]->trackId() == tracks[i].id) {
            continue;
        }
        TrackRowView *row = kept.value(tracks[i].id);
        if (row) {
            section.rows.removeOne(row);
            section.layout->removeWidget(row);
        } else {
            row = makeRow(tracks[i], muted);
        }
        section.rows.insert(i, row);
        section.layout->insertWidget(int(i), row);
        row->show();
    }
}

TrackRowView *TrackPaneView::makeRow(const ImportedTrack &track, bool muted)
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
    return row;
}

void TrackPaneView::showSelection()
{
    for (const Section *section : {&m_unmuted, &m_muted}) {
        for (TrackRowView *row : section->rows) {
            row->setSelected(m_model.selection().contains(row->trackName()));
        }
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
        DropDispatcher::accept(*event);
    }
}

void TrackPaneView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData() && DropDispatcher::carriesNames(*event->mimeData())) {
        DropDispatcher::accept(*event);
    }
}

void TrackPaneView::dropEvent(QDropEvent *event)
{
    if (DropDispatcher::accept(*event)) {
        m_drops.dropOnTrackList(*event->mimeData());
    }
}

} // namespace qv
