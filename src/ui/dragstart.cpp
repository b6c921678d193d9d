#include "ui/dragstart.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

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

void DragStart::drag(QWidget &source, std::unique_ptr<QMimeData> data, Qt::DropActions actions,
                     Qt::DropAction defaultAction, const QPixmap &picture)
{
    auto *drag = new QDrag(source.window());
    drag->setMimeData(data.release());
    if (!picture.isNull()) {
        drag->setPixmap(picture);
    }
    drag->exec(actions, defaultAction);
}

} // namespace qv
