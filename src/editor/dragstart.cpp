#include "editor/dragstart.h"

#include <QApplication>
#include <QMouseEvent>

namespace qv {

void DragStart::press(const QMouseEvent &event)
{
    if (event.button() == Qt::LeftButton) {
        m_pressed = true;
        m_position = event.position().toPoint();
    }
}

bool DragStart::moved(const QMouseEvent &event)
{
    if (!m_pressed || (event.position().toPoint() - m_position).manhattanLength() < QApplication::startDragDistance()) {
        return false;
    }
    m_pressed = false;
    return true;
}

bool DragStart::released(const QMouseEvent &event)
{
    const bool click = m_pressed && event.button() == Qt::LeftButton;
    m_pressed = false;
    return click;
}

} // namespace qv
