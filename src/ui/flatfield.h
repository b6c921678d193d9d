#pragma once

#include <QLineEdit>

namespace qv {

// A one-line field without frame or background, for editing a text in place
// where it is shown: a group's name on its card.
class FlatField : public QLineEdit {
    Q_OBJECT

public:
    explicit FlatField(QWidget *parent = nullptr);
};

} // namespace qv
