#pragma once

#include <QFrame>

class QPainter;

namespace qv {

// The thin line between the parts of a sheet, a page or a popover, or
// upright between the buttons of a row.
class Divider : public QFrame {
    Q_OBJECT

public:
    // How wide the line is where a widget draws it itself.
    static constexpr qreal kHairline = 0.5;

    explicit Divider(QWidget *parent = nullptr);
    Divider(Qt::Orientation orientation, QWidget *parent);

    // The line along the widget's bottom edge, laid over what the widget has
    // drawn there: a bar that takes no room for it.
    static void paintUnder(QWidget &widget);
};

} // namespace qv
