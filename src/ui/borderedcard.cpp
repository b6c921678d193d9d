#include "ui/borderedcard.h"

#include "ui/divider.h"
#include "ui/palette.h"

#include <QPainter>

namespace qv {

namespace {

constexpr qreal kCardCornerRadius = 10;

} // namespace

BorderedCard::BorderedCard(QWidget *parent)
    : QWidget(parent)
{
}

void BorderedCard::paintEvent(QPaintEvent *)
{
    const QPalette palette = Palette::of(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.color(QPalette::Mid), Divider::kHairline));
    painter.setBrush(palette.color(QPalette::AlternateBase));
    // The border lies wholly inside the card.
    const qreal inset = Divider::kHairline / 2;
    const QRectF outline = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.drawRoundedRect(outline, kCardCornerRadius, kCardCornerRadius);
}

} // namespace qv
