#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace qv {

// The point a hint's anchor names in an area of that size.
QPointF anchorPoint(QPointF anchor, QSizeF area);

// The bubble centred on its anchor, then moved the least distance that keeps it
// inside the area, so no text is cut off at the edges; a bubble larger than
// the area keeps its top-left corner in view.
QRectF placeBubble(QPointF anchor, QSizeF bubble, QSizeF area);

} // namespace qv
