#pragma once

#include <QtGlobal>

class QColor;
class QPainter;
class QRectF;
class QWidget;

namespace qv {

// The ring a kit button draws while it has the focus, where the platform
// style's own would not show: on the accent fill, or on a flat button.
class FocusRing {
public:
    // The platform style's rule for its buttons: the widget has the focus and
    // the user has moved through its window with the keyboard.
    static bool isShown(const QWidget &widget);
    // A ring two pixels wide just inside the outline.
    static void paint(QPainter &painter, const QRectF &outline, qreal cornerRadius, const QColor &color);
};

} // namespace qv
