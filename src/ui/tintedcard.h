#pragma once

#include "ui/palette.h"

#include <QFrame>

namespace qv {

// A frame on a rounded background lightly tinted with a role's colour: a
// suggested group, a tip, a notice.
class TintedCard : public QFrame {
    Q_OBJECT

public:
    explicit TintedCard(ColorRole role, QWidget *parent = nullptr);

    void setCornerRadius(qreal radius) { m_cornerRadius = radius; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorRole m_role;
    qreal m_cornerRadius = 8;
};

} // namespace qv
