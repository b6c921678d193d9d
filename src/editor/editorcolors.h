#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace qv {

// The few colours the editor names; the rest follow the palette.
struct EditorColors {
    static QColor orange() { return QColor(255, 149, 0); }
    static QColor blue() { return QColor(10, 132, 255); }
    static QColor red() { return QColor(255, 69, 58); }
    static QColor secondary(const QPalette &palette) { return palette.color(QPalette::PlaceholderText); }
    static void setTextColor(QWidget &widget, const QColor &color)
    {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::WindowText, color);
        widget.setPalette(palette);
    }
    static QColor withAlpha(QColor color, qreal alpha)
    {
        color.setAlphaF(float(alpha));
        return color;
    }
};

} // namespace qv
