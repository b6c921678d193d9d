#include "editor/trackchipview.h"

#include "editor/tracknamepayload.h"
#include "ui/elidedlabel.h"
#include "ui/palette.h"
#include "ui/symbolicons.h"

#include <QDrag>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace qv {

TrackChipView::TrackChipView(const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(4);
    auto *label = new ElidedLabel(name, 1, this);
    QFont caption = label->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.9);
    label->setFont(caption);
    row->addWidget(label);
    auto *remove = new QToolButton(this);
    remove->setAutoRaise(true);
    remove->setIcon(SymbolIcons::icon(QStringLiteral("xmark"), Palette::color(ColorRole::secondary, palette())));
    remove->setIconSize(QSize(8, 8));
    remove->setFixedSize(14, 14);
    remove->setCursor(Qt::ArrowCursor);
    row->addWidget(remove);
    connect(remove, &QToolButton::clicked, this, &TrackChipView::removeRequested);
    // Narrower than its name when the card is: the name is then cut short.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void TrackChipView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::withAlpha(Palette::color(ColorRole::primary, palette()), 0.08));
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
