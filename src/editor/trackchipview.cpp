#include "editor/trackchipview.h"

#include "editor/tracknamepayload.h"
#include "ui/closebutton.h"
#include "ui/elidedlabel.h"
#include "ui/palette.h"
#include "ui/plaintext.h"

#include <QDrag>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace qv {

TrackChipView::TrackChipView(const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(4);
    auto *label = new ElidedLabel(name, 1, this);
    styleText(*label, TextStyle::caption, ColorRole::primary);
    row->addWidget(label);
    auto *remove = new CloseButton(CloseButton::Size::chip, this);
    // It takes the track off the group rather than closing anything.
    remove->setToolTip(QString());
    remove->setCursor(Qt::ArrowCursor);
    row->addWidget(remove);
    connect(remove, &QPushButton::clicked, this, &TrackChipView::removeRequested);
    // Narrower than its name when the card is: the name is then cut short.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void TrackChipView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::withAlpha(Palette::color(ColorRole::primary, palette()), Palette::kCardTint));
    const qreal radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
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
    // The drop may replace this widget before the drag returns: the drag
    // belongs to the window, which outlives it.
    auto *drag = new QDrag(window());
    drag->setMimeData(TrackNamePayload::encode({m_name}).release());
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

} // namespace qv
