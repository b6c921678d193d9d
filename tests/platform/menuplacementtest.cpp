#include "platform/linux/menuplacement.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

const QRect kScreen(0, 0, 800, 600);

} // namespace

TEST(MenuPlacementTest, KeepsTheCornerThatFacesWhereItWasOpenedFrom)
{
    const struct {
        const char *name;
        QRect shown;
        QPoint openedFrom;
        QSize size;
        QRect placed;
    } cases[] = {
        {"top-right tray, shrinking", {600, 0, 200, 100}, {799, 0}, {100, 80}, {700, 0, 100, 80}},
        {"top-right tray, growing", {600, 0, 200, 100}, {799, 0}, {300, 120}, {500, 0, 300, 120}},
        {"bottom-right tray, shrinking", {600, 500, 200, 100}, {799, 599}, {100, 80}, {700, 520, 100, 80}},
        {"bottom-left tray, growing", {0, 500, 200, 100}, {0, 599}, {300, 150}, {0, 450, 300, 150}},
        {"opened at a point inside a panel", {40, 40, 200, 100}, {40, 40}, {120, 60}, {40, 40, 120, 60}},
        {"a submenu beside its item, on the left", {390, 120, 200, 100}, {600, 130}, {100, 50}, {490, 120, 100, 50}},
        {"grown past the far edge", {40, 40, 200, 100}, {40, 40}, {780, 100}, {20, 40, 780, 100}},
        {"larger than the screen", {600, 500, 200, 100}, {799, 599}, {900, 700}, {0, 0, 900, 700}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(qv::MenuPlacement(c.shown, c.openedFrom).place(c.size, kScreen), c.placed) << c.name;
    }
}

// Whatever the menu, the point it was opened from and its new size: a menu
// that fits the area stays within it, and keeps its facing corner wherever
// the area leaves room for that.
TEST(MenuPlacementTest, AMenuThatFitsStaysOnTheAreaWithItsFacingCornerWhereRoomAllows)
{
    QRandomGenerator random(20261217);
    for (int round = 0; round < 20000; ++round) {
        const QRect area(int(random.bounded(-2000, 2000)), int(random.bounded(-2000, 2000)),
                         int(random.bounded(2, 3000)), int(random.bounded(2, 3000)));
        // At least two pixels a side, so that its corners are apart.
        const QSize shownSize(int(random.bounded(2, area.width() + 1)), int(random.bounded(2, area.height() + 1)));
        const QRect shown(QPoint(area.left() + int(random.bounded(area.width() - shownSize.width() + 1)),
                                 area.top() + int(random.bounded(area.height() - shownSize.height() + 1))),
                          shownSize);
        // Opened from just beyond one of its corners, as from an icon it opened against.
        const bool right = random.bounded(2) == 1;
        const bool bottom = random.bounded(2) == 1;
        const QPoint corner(right ? shown.right() : shown.left(), bottom ? shown.bottom() : shown.top());
        const QPoint beyond(right ? int(random.bounded(3)) : -int(random.bounded(3)),
                            bottom ? int(random.bounded(3)) : -int(random.bounded(3)));
        const QSize size(int(random.bounded(1, area.width() + 1)), int(random.bounded(1, area.height() + 1)));
        const QRect placed = qv::MenuPlacement(shown, corner + beyond).place(size, area);
        const std::string where = "round " + std::to_string(round);

        ASSERT_EQ(placed.size(), size) << where;
        ASSERT_TRUE(area.contains(placed)) << where;
        const int left = right ? corner.x() - size.width() + 1 : corner.x();
        if (left >= area.left() && left + size.width() - 1 <= area.right()) {
            ASSERT_EQ(placed.left(), left) << where;
        }
        const int top = bottom ? corner.y() - size.height() + 1 : corner.y();
        if (top >= area.top() && top + size.height() - 1 <= area.bottom()) {
            ASSERT_EQ(placed.top(), top) << where;
        }
    }
}
