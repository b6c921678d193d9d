#include "ui/shadow.h"

#include <QPainter>

namespace qv {

namespace {

// Each layer's darkness, out of 255: the layers add up towards the shape.
constexpr int kLayerAlpha = 8;

} // namespace

void paintShadow(QPainter &painter, const QRectF &shape, qreal cornerRadius, int spread)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, kLayerAlpha));
    for (int layer = spread; layer > 0; --layer) {
        const qreal corner = cornerRadius + layer;
        painter.drawRoundedRect(shape.adjusted(-layer, -layer, layer, layer), corner, corner);
    }
    painter.restore();
}

} // namespace qv
