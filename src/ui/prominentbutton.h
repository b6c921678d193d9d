#pragma once

#include <QPushButton>

namespace qv {

// The one button of a screen that leads on: filled with the accent colour.
// Return never presses it; the screen chooses its default itself.
class ProminentButton : public QPushButton {
    Q_OBJECT

public:
    enum class Size { regular, large };

    ProminentButton(const QString &text, Size size, QWidget *parent = nullptr);
};

} // namespace qv
