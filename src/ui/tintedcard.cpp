#include "ui/tintedcard.h"

#include "ui/tint.h"

namespace qv {

TintedCard::TintedCard(ColorRole role, QWidget *parent)
    : QFrame(parent)
    , m_role(role)
{
}

void TintedCard::paintEvent(QPaintEvent *event)
{
    paintTint(*this, m_role, Palette::kCardTint, m_cornerRadius);
    QFrame::paintEvent(event);
}

} // namespace qv
