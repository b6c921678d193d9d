#pragma once

#include "ui/pushbutton.h"

namespace qv {

// The flat "xmark" that closes or removes what it sits on. The style draws no
// focus on a flat button, so it draws its own ring in the accent's colour.
class CloseButton : public PushButton {
    Q_OBJECT

public:
    // From the smallest, on a chip, to a sheet's corner.
    enum class Size { mini, compact, sheet };

    // Its tooltip is "Close".
    explicit CloseButton(Size size = Size::sheet, QWidget *parent = nullptr);
    // Its tooltip is plain text, none when empty: one that takes its holder off
    // a list rather than closing it says so, or nothing.
    CloseButton(Size size, const QString &toolTip, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace qv
