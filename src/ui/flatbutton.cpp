#include "ui/flatbutton.h"

#include "ui/focusring.h"
#include "ui/plaintext.h"

#include <QPainter>

namespace qv {

namespace {

// Room around the text for the focus ring, which must not cover it.
constexpr int kHorizontalMargin = 4;
constexpr int kVerticalMargin = 3;
// How much a pressed or disabled button's text fades.
constexpr qreal kPressedOpacity = 0.6;
constexpr qreal kDisabledOpacity = 0.4;

} // namespace

FlatButton::FlatButton(const QString &text, TextStyle style, ColorRole role, QWidget *parent)
    : QPushButton(text, parent)
{
    setFlat(true);
    setAutoDefault(false);
    setDefault(false);
    styleText(*this, style, role);
}

QSize FlatButton::sizeHint() const
{
    return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(2 * kHorizontalMargin, 2 * kVerticalMargin);
}

QSize FlatButton::minimumSizeHint() const
{
    return sizeHint();
}

void FlatButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!isEnabled()) {
        painter.setOpacity(kDisabledOpacity);
    } else if (isDown()) {
        painter.setOpacity(kPressedOpacity);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    painter.setOpacity(1);
    if (FocusRing::isShown(*this)) {
        FocusRing::paint(painter, rect(), 4, Palette::color(ColorRole::accentText, Palette::of(*this)));
    }
}

} // namespace qv
