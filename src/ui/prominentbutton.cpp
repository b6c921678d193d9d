#include "ui/prominentbutton.h"

#include "ui/focusring.h"
#include "ui/palette.h"
#include "ui/plaintext.h"

#include <QPainter>

namespace qv {

namespace {

constexpr int kHorizontalPadding = 20;
constexpr qreal kFillCornerRadius = 6;
// How dark the fill turns while pressed, in QColor::darker's percent.
constexpr int kPressedDarkness = 120;
constexpr qreal kDisabledFill = 0.4;

} // namespace

ProminentButton::ProminentButton(const QString &text, Size size, QWidget *parent)
    : PushButton(text, parent)
    , m_verticalPadding(size == Size::large ? 8 : 5)
{
    // It draws its own fill: the style draws no face under its label.
    setFlat(true);
    styleText(*this, size == Size::large ? TextStyle::header : TextStyle::callout, QFont::DemiBold,
              ColorRole::onAccent);
    setCursor(Qt::PointingHandCursor);
}

QSize ProminentButton::sizeHint() const
{
    return fontMetrics().size(Qt::TextShowMnemonic, text()) + QSize(2 * kHorizontalPadding, 2 * m_verticalPadding);
}

QSize ProminentButton::minimumSizeHint() const
{
    return sizeHint();
}

void ProminentButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = Palette::color(ColorRole::accent, Palette::of(*this));
    QColor fill = accent;
    if (!isEnabled()) {
        fill = Palette::withAlpha(accent, kDisabledFill);
    } else if (isDown()) {
        fill = accent.darker(kPressedDarkness);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), kFillCornerRadius, kFillCornerRadius);
    const QColor label = palette().color(QPalette::ButtonText);
    painter.setPen(label);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    if (FocusRing::isShown(*this)) {
        FocusRing::paint(painter, QRectF(rect()).adjusted(2, 2, -2, -2), 4, label);
    }
}

} // namespace qv
