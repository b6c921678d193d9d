#pragma once

#include <QPoint>
#include <QRect>

namespace qv {

// Where an open menu goes when its size changes. A menu opens against what it
// was opened from (its icon in the tray, or its item in the menu above); the
// corner nearest that point faces it and stays where it is, as it would for a
// menu opened in the new size, and the menu never leaves its screen's
// available area where it fits in it.
class MenuPlacement {
public:
    MenuPlacement(const QRect &shown, const QPoint &openedFrom);

    QRect place(const QSize &size, const QRect &available) const;

private:
    bool m_right;
    bool m_bottom;
    // The facing corner, where the menu was shown.
    QPoint m_corner;
};

} // namespace qv
