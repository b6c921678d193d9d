#pragma once

#include <QPushButton>

namespace qv {

// The flat "✕" in a sheet's corner that closes it; Return never presses it.
// The style draws no focus on a flat button, so it draws its own ring in the
// accent colour.
class CloseButton : public QPushButton {
    Q_OBJECT

public:
    explicit CloseButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace qv
