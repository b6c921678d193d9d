#include "ui/tint.h"

#include <QPainter>
#include <QWidget>

namespace qv {

void paintTint(QWidget &widget, ColorRole role, qreal alpha, qreal cornerRadius)
{
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::withAlpha(Palette::color(role, Palette::of(widget)), alpha));
    painter.drawRoundedRect(QRectF(widget.rect()), cornerRadius, cornerRadius);
}

} // namespace qv
