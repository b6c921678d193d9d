#pragma once

#include <QPushButton>

namespace qv {

// The flat "✕" in a sheet's corner that closes it; Return never presses it.
class CloseButton : public QPushButton {
    Q_OBJECT

public:
    explicit CloseButton(QWidget *parent = nullptr);
};

} // namespace qv
