#pragma once

#include <QtGlobal>

class QPainter;
class QRectF;

namespace qv {

// A soft shadow around a rounded shape, drawn beneath it: one layer per pixel
// of spread, so it darkens towards the shape's edge.
void paintShadow(QPainter &painter, const QRectF &shape, qreal cornerRadius, int spread);

} // namespace qv
