#pragma once

#include <QFrame>

namespace qv {

// The thin line between the parts of a sheet, a page or a popover.
class Divider : public QFrame {
    Q_OBJECT

public:
    explicit Divider(QWidget *parent = nullptr);
};

} // namespace qv
