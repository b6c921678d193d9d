#pragma once

#include <QPixmap>
#include <QPoint>

#include <memory>

class QMimeData;
class QMouseEvent;
class QWidget;

namespace qv {

// Tells when a press has moved far enough to start a drag rather than a click.
class DragStart {
public:
    void press(const QMouseEvent &event);
    // True once, when the pressed mouse has moved past the drag distance.
    bool moved(const QMouseEvent &event);
    // A release that ends a press without a drag: a click.
    bool released(const QMouseEvent &event);

    // Drags the data from the source until it is dropped, showing the picture
    // under the mouse if one is given. The drop may replace the source before
    // the drag returns: the drag belongs to the source's window, which outlives it.
    static void drag(QWidget &source, std::unique_ptr<QMimeData> data, Qt::DropActions actions,
                     Qt::DropAction defaultAction, const QPixmap &picture = QPixmap());

private:
    QPoint m_position;
    bool m_pressed = false;
};

} // namespace qv
