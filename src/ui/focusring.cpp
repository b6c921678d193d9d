#include "ui/focusring.h"

#include <QPainter>
#include <QWidget>

namespace qv {

namespace {

constexpr qreal kWidth = 2;

} // namespace

bool FocusRing::isShown(const QWidget &widget)
{
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void FocusRing::paint(QPainter &painter, const QRectF &outline, qreal cornerRadius, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, kWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal half = kWidth / 2;
    painter.drawRoundedRect(outline.adjusted(half, half, -half, -half), cornerRadius - half, cornerRadius - half);
    painter.restore();
}

} // namespace qv
