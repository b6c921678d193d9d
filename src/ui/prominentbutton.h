#pragma once

#include "ui/pushbutton.h"

namespace qv {

// The one button of a screen that leads on: filled with the accent colour.
// With the focus it draws a ring in its label's colour inside the fill, where the
// style's ring, in the accent colour, would not show.
class ProminentButton : public PushButton {
    Q_OBJECT

public:
    enum class Size { regular, large };

    ProminentButton(const QString &text, Size size, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_verticalPadding;
};

} // namespace qv
