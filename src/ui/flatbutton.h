#pragma once

#include "ui/palette.h"
#include "ui/textstyle.h"

#include <QPushButton>

namespace qv {

// A button drawn as its text alone, in its role's colour, like a link: "See
// more", a sheet's flat "Cancel". Return never presses it. The style draws no
// focus on a flat button, so it draws its own ring.
class FlatButton : public QPushButton {
    Q_OBJECT

public:
    FlatButton(const QString &text, TextStyle style, ColorRole role, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace qv
