#include "ui/dragstart.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

QMouseEvent mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    return QMouseEvent(type, QPointF(at), QPointF(at), button, held, Qt::NoModifier);
}

QPoint past(int distance)
{
    return QPoint(distance, 0);
}

// A press starts a drag once it has moved the whole drag distance, and only once;
// short of it, its release is a click. A press of another button starts nothing.
TEST(DragStartTest, APressBecomesADragOrAClick)
{
    const int distance = QApplication::startDragDistance();
    DragStart start;
    start.press(mouse(QEvent::MouseButtonPress, QPoint()));
    EXPECT_FALSE(start.moved(mouse(QEvent::MouseMove, past(distance - 1), Qt::NoButton)));
    EXPECT_TRUE(start.moved(mouse(QEvent::MouseMove, past(distance), Qt::NoButton)));
    EXPECT_FALSE(start.moved(mouse(QEvent::MouseMove, past(3 * distance), Qt::NoButton)));
    EXPECT_FALSE(start.released(mouse(QEvent::MouseButtonRelease, past(3 * distance)))) << "a drag is no click";

    start.press(mouse(QEvent::MouseButtonPress, QPoint()));
    EXPECT_TRUE(start.released(mouse(QEvent::MouseButtonRelease, past(distance - 1))));
    EXPECT_FALSE(start.moved(mouse(QEvent::MouseMove, past(distance), Qt::NoButton))) << "released, it drags nothing";

    start.press(mouse(QEvent::MouseButtonPress, QPoint(), Qt::RightButton));
    EXPECT_FALSE(start.moved(mouse(QEvent::MouseMove, past(distance), Qt::NoButton)));
    EXPECT_FALSE(start.released(mouse(QEvent::MouseButtonRelease, QPoint(), Qt::RightButton)));
}

} // namespace
} // namespace qv::test
