#include "ui/divider.h"

#include "ui/palette.h"

#include <QPainter>

namespace qv {

Divider::Divider(QWidget *parent)
    : Divider(Qt::Horizontal, parent)
{
}

Divider::Divider(Qt::Orientation orientation, QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    setFrameShadow(QFrame::Plain);
    setForegroundRole(QPalette::Mid);
}

void Divider::paintUnder(QWidget &widget)
{
    QPainter painter(&widget);
    painter.setPen(QPen(Palette::of(widget).color(QPalette::Mid), kHairline));
    const qreal y = widget.height() - kHairline / 2;
    painter.drawLine(QLineF(0, y, widget.width(), y));
}

} // namespace qv
