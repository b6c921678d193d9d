#pragma once

#include <QLabel>

namespace qv {

// A small bold number centred in a width that one or two digits keep: an
// item's place in a list.
class NumberLabel : public QLabel {
    Q_OBJECT

public:
    explicit NumberLabel(QWidget *parent = nullptr);

    void setNumber(int number);
};

} // namespace qv
