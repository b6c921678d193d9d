#include "platform/linux/menuplacement.h"

#include <QSize>

#include <algorithm>
#include <cstdlib>

namespace qv {

MenuPlacement::MenuPlacement(const QRect &shown, const QPoint &openedFrom)
    : m_right(std::abs(openedFrom.x() - shown.right()) < std::abs(openedFrom.x() - shown.left()))
    , m_bottom(std::abs(openedFrom.y() - shown.bottom()) < std::abs(openedFrom.y() - shown.top()))
    , m_corner(m_right ? shown.right() : shown.left(), m_bottom ? shown.bottom() : shown.top())
{
}

QRect MenuPlacement::place(const QSize &size, const QRect &available) const
{
    const int x = m_right ? m_corner.x() - size.width() + 1 : m_corner.x();
    const int y = m_bottom ? m_corner.y() - size.height() + 1 : m_corner.y();
    // Past the far edge first, so that a menu larger than the area starts at its near edge.
    return QRect(QPoint(std::max(available.left(), std::min(x, available.right() - size.width() + 1)),
                        std::max(available.top(), std::min(y, available.bottom() - size.height() + 1))),
                 size);
}

} // namespace qv
