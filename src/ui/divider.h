#pragma once

#include <QFrame>

namespace qv {

// The thin line between the parts of a sheet, a page or a popover, or
// upright between the buttons of a row.
class Divider : public QFrame {
    Q_OBJECT

public:
    explicit Divider(QWidget *parent = nullptr);
    Divider(Qt::Orientation orientation, QWidget *parent);
};

} // namespace qv
