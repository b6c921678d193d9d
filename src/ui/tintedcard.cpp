#include "ui/tintedcard.h"

#include <QApplication>
#include <QPainter>

namespace qv {

TintedCard::TintedCard(ColorRole role, QWidget *parent)
    : QFrame(parent)
    , m_role(role)
{
}

void TintedCard::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::withAlpha(Palette::color(m_role, QApplication::palette()), Palette::kCardTint));
    painter.drawRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    painter.end();
    QFrame::paintEvent(event);
}

} // namespace qv
