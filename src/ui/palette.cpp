#include "ui/palette.h"

#include <QPalette>

namespace qv {

QColor Palette::color(Tone tone, const QPalette &palette)
{
    const QColor text = palette.color(QPalette::WindowText);
    switch (tone) {
    case Tone::primary:
        return text;
    case Tone::secondary:
        return withAlpha(text, 0.65);
    case Tone::tertiary:
        return withAlpha(text, 0.45);
    case Tone::accent:
        return palette.color(QPalette::Highlight);
    case Tone::green:
        return green();
    case Tone::orange:
        return orange();
    case Tone::red:
        return red();
    case Tone::blue:
        return blue();
    }
    return text;
}

QColor Palette::withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace qv
