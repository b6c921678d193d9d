#include "ui/palette.h"

#include <QImage>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The colours of the roles with a hue of their own, one line a role. Each is
// darkened on a light palette and lightened on a dark one only as far as it
// takes to read there.
constexpr QRgb kSuccess = 0x28a745;
constexpr QRgb kWarning = 0xff9500;
constexpr QRgb kError = 0xd7302a;
constexpr QRgb kDestructive = 0xd7302a;
constexpr QRgb kInfo = 0x0a84ff;

constexpr qreal kSecondaryAlpha = 0.65;
constexpr qreal kTertiaryAlpha = 0.55;
// How finely a colour is moved towards black or white until it reads.
constexpr int kSteps = 50;

double luminance(const QColor &color)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

QColor mixed(const QColor &from, const QColor &to, double share)
{
    const auto channel = [share](double a, double b) { return float(a + (b - a) * share); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), from.alphaF());
}

// The colour, darkened on light backgrounds and lightened on dark ones, no
// further than it takes to stand out enough from each of them.
QColor readable(const QColor &wanted, std::initializer_list<QColor> backgrounds, double minimum)
{
    const QColor first = *backgrounds.begin();
    const bool light = Palette::contrast(Qt::black, first) >= Palette::contrast(Qt::white, first);
    const QColor away = light ? QColor(Qt::black) : QColor(Qt::white);
    const auto reads = [&](const QColor &candidate) {
        return std::all_of(backgrounds.begin(), backgrounds.end(),
                           [&](const QColor &background) { return Palette::contrast(candidate, background) >= minimum; });
    };
    QColor candidate = wanted;
    for (int step = 1; step <= kSteps && !reads(candidate); ++step) {
        candidate = mixed(wanted, away, double(step) / kSteps);
    }
    return candidate;
}

// Readable on the window and on the base, where texts are drawn.
QColor readable(const QColor &wanted, const QPalette &palette, double minimum)
{
    return readable(wanted, {palette.color(QPalette::Window), palette.color(QPalette::Base)}, minimum);
}

QColor drawnOn(const QColor &color, const QColor &background)
{
    return mixed(background, color, color.alphaF());
}

} // namespace

QColor Palette::color(ColorRole role, const QPalette &palette)
{
    const QColor text = palette.color(QPalette::WindowText);
    const double minimum = minimumContrast(role);
    switch (role) {
    case ColorRole::primary:
        return text;
    case ColorRole::secondary:
        return readable(withAlpha(text, kSecondaryAlpha), palette, minimum);
    case ColorRole::tertiary:
        return readable(withAlpha(text, kTertiaryAlpha), palette, minimum);
    case ColorRole::accent:
        return palette.color(QPalette::Highlight);
    case ColorRole::onAccent:
        return palette.color(QPalette::HighlightedText);
    case ColorRole::accentText:
        return readable(palette.color(QPalette::Highlight), palette, minimum);
    case ColorRole::success:
        return readable(QColor(kSuccess), palette, minimum);
    case ColorRole::warning:
        return readable(QColor(kWarning), palette, minimum);
    case ColorRole::error:
        return readable(QColor(kError), palette, minimum);
    case ColorRole::destructive:
        return readable(QColor(kDestructive), palette, minimum);
    case ColorRole::info:
        return readable(QColor(kInfo), palette, minimum);
    }
    return text;
}

QColor Palette::onTint(ColorRole role, qreal strength, const QPalette &palette)
{
    const QColor hue = color(role, palette);
    // Drawn as the screen draws it, to the last bit, so that what reads is measured on what is shown.
    QImage tinted(1, 1, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(palette.color(QPalette::Window));
    QPainter painter(&tinted);
    painter.fillRect(tinted.rect(), withAlpha(hue, strength));
    painter.end();
    return readable(hue, {tinted.pixelColor(0, 0)}, minimumContrast(role));
}

QColor Palette::withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

double Palette::minimumContrast(ColorRole role)
{
    return role == ColorRole::accent || role == ColorRole::onAccent ? 3.0 : 4.5;
}

double Palette::contrast(const QColor &color, const QColor &background)
{
    const double first = luminance(drawnOn(color, background));
    const double second = luminance(background);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

} // namespace qv
