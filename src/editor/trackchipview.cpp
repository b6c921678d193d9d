#include "editor/trackchipview.h"

#include "editor/tracknamepayload.h"
#include "ui/closebutton.h"
#include "ui/elidedlabel.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/spacing.h"
#include "ui/tint.h"

#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>

namespace qv {

TrackChipView::TrackChipView(const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::across(Spacing::m, Spacing::xs));
    row->setSpacing(Spacing::xs);
    auto *label = new ElidedLabel(name, 1, this);
    styleText(*label, TextStyle::caption, ColorRole::primary);
    row->addWidget(label);
    // It takes the track off the group rather than closing anything: no "Close" tooltip.
    auto *remove = new CloseButton(CloseButton::Size::mini, QString(), this);
    remove->setCursor(Qt::ArrowCursor);
    row->addWidget(remove);
    connect(remove, &QPushButton::clicked, this, &TrackChipView::removeRequested);
    // Narrower than its name when the card is: the name is then cut short.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void TrackChipView::paintEvent(QPaintEvent *)
{
    // A capsule.
    paintTint(*this, ColorRole::primary, Palette::kCardTint, height() / 2.0);
}

void TrackChipView::mousePressEvent(QMouseEvent *event)
{
    m_drag.press(*event);
    event->accept();
}

void TrackChipView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drag.moved(*event)) {
        return;
    }
    DragStart::drag(*this, TrackNamePayload::encode({m_name}), Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

} // namespace qv
