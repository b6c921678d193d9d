#include "editor/bubbleplacement.h"

#include <algorithm>

namespace qv {

namespace {

qreal keptInside(qreal start, qreal length, qreal available)
{
    return std::max<qreal>(0, std::min(start, available - length));
}

} // namespace

QPointF anchorPoint(QPointF anchor, QSizeF area)
{
    return {anchor.x() * area.width(), anchor.y() * area.height()};
}

QRectF placeBubble(QPointF anchor, QSizeF bubble, QSizeF area)
{
    const QPointF centre = anchorPoint(anchor, area);
    const qreal left = keptInside(centre.x() - bubble.width() / 2, bubble.width(), area.width());
    const qreal top = keptInside(centre.y() - bubble.height() / 2, bubble.height(), area.height());
    return {QPointF(left, top), bubble};
}

} // namespace qv
