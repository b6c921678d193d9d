#pragma once

#include <QPoint>

class QMouseEvent;

namespace qv {

// Tells when a press has moved far enough to start a drag rather than a click.
class DragStart {
public:
    void press(const QMouseEvent &event);
    // True once, when the pressed mouse has moved past the drag distance.
    bool moved(const QMouseEvent &event);
    // A release that ends a press without a drag: a click.
    bool released(const QMouseEvent &event);

private:
    QPoint m_position;
    bool m_pressed = false;
};

} // namespace qv
