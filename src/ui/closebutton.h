#pragma once

#include <QPushButton>

namespace qv {

// The flat "xmark" that closes or removes what it sits on; Return never
// presses it. The style draws no focus on a flat button, so it draws its own
// ring in the accent's colour.
class CloseButton : public QPushButton {
    Q_OBJECT

public:
    // A track chip's; a guide bubble's or a notice's; a sheet's corner.
    enum class Size { chip, compact, sheet };

    explicit CloseButton(Size size = Size::sheet, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace qv
