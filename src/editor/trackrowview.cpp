#include "editor/trackrowview.h"

#include "editor/tracknamepayload.h"
#include "ui/badge.h"
#include "ui/elidedlabel.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/spacing.h"
#include "ui/symbolicons.h"
#include "ui/tint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace qv {

namespace {

QString kindIcon(TrackType type)
{
    switch (type) {
    case TrackType::audio:
        return QStringLiteral("waveform");
    case TrackType::softwareInstrument:
        return QStringLiteral("pianokeys");
    case TrackType::externalInstrument:
        return QStringLiteral("cable");
    }
    return QStringLiteral("waveform");
}

} // namespace

TrackRowView::TrackRowView(const ImportedTrack &track, DragNames dragNames, QWidget *parent)
    : QWidget(parent)
    , m_id(track.id)
    , m_name(track.name)
    , m_dragNames(std::move(dragNames))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::across(Spacing::s, Spacing::xs));
    row->setSpacing(Spacing::m);

    auto *icon = new QLabel(this);
    icon->setFixedWidth(16);
    SymbolIcons::setPixmap(*icon, kindIcon(track.type), track.hasNoOutput ? ColorRole::warning : ColorRole::secondary,
                           14);
    row->addWidget(icon);

    auto *nameColumn = new QVBoxLayout;
    nameColumn->setSpacing(Spacing::xxs);
    nameColumn->addWidget(new ElidedLabel(track.name, 1, this));
    if (track.stackParent) {
        auto *parentLabel = new ElidedLabel(QStringLiteral("\u21b3 ") + *track.stackParent, 1, this);
        styleText(*parentLabel, TextStyle::caption, ColorRole::secondary);
        nameColumn->addWidget(parentLabel);
    }
    row->addLayout(nameColumn, 1);

    if (track.requiresRealTimeBounce) {
        row->addWidget(new Badge(QStringLiteral("Hardware"), ColorRole::warning, this));
    }
    if (track.hasNoOutput) {
        row->addWidget(new Badge(QStringLiteral("Silent"), ColorRole::warning, this));
    }
    if (track.hasAlternatives) {
        row->addWidget(new Badge(QStringLiteral("\u26a1"), ColorRole::info, this));
    }
}

void TrackRowView::setSelected(bool selected)
{
    if (m_selected != selected) {
        m_selected = selected;
        update();
    }
}

void TrackRowView::paintEvent(QPaintEvent *)
{
    if (m_selected) {
        paintTint(*this, ColorRole::accent, Palette::kSelectionTint, 4);
    }
}

void TrackRowView::mousePressEvent(QMouseEvent *event)
{
    m_drag.press(*event);
    event->accept();
}

void TrackRowView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragNames || !m_drag.moved(*event)) {
        return;
    }
    DragStart::drag(*this, TrackNamePayload::encode(m_dragNames()), Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

void TrackRowView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_drag.released(*event)) {
        Q_EMIT tapped(event->modifiers());
    }
    event->accept();
}

} // namespace qv
