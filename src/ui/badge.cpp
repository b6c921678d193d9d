#include "ui/badge.h"

#include "ui/palettefollower.h"
#include "ui/plaintext.h"
#include "ui/spacing.h"
#include "ui/tint.h"

namespace qv {

namespace {

constexpr qreal kCornerRadius = 4;
// Left and right of a wide badge's text.
constexpr int kWidePadding = 5;

} // namespace

Badge::Badge(const QString &text, ColorRole role, QWidget *parent)
    : Badge(text, role, Padding::narrow, parent)
{
}

Badge::Badge(const QString &text, ColorRole role, Padding padding, QWidget *parent)
    : QLabel(text, parent)
    , m_role(role)
{
    setTextFormat(Qt::PlainText);
    styleText(*this, TextStyle::caption2, role);
    // The tint makes the background darker or lighter than the window's.
    PaletteFollower::setTextRole(*this, role, Palette::kBadgeTint);
    setContentsMargins(Spacing::across(padding == Padding::wide ? kWidePadding : Spacing::xs, Spacing::xxs));
}

void Badge::paintEvent(QPaintEvent *event)
{
    paintTint(*this, m_role, Palette::kBadgeTint, kCornerRadius);
    QLabel::paintEvent(event);
}

} // namespace qv
