#include "ui/badge.h"

#include "ui/palettefollower.h"
#include "ui/plaintext.h"
#include "ui/tint.h"

namespace qv {

namespace {

constexpr qreal kCornerRadius = 4;

} // namespace

Badge::Badge(const QString &text, ColorRole role, QWidget *parent)
    : QLabel(text, parent)
    , m_role(role)
{
    setTextFormat(Qt::PlainText);
    styleText(*this, TextStyle::caption2, role);
    // The tint makes the background darker or lighter than the window's.
    PaletteFollower::setTextRole(*this, role, Palette::kBadgeTint);
    setContentsMargins(4, 2, 4, 2);
}

void Badge::paintEvent(QPaintEvent *event)
{
    paintTint(*this, m_role, Palette::kBadgeTint, kCornerRadius);
    QLabel::paintEvent(event);
}

} // namespace qv
