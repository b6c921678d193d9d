#include "ui/palette.h"

#include "ui/palettefollower.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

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
// How many worked-out colours are kept: a few palettes' worth.
constexpr qsizetype kRemembered = 512;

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

// What a role's colour is worked out from: the role, the ground it is drawn
// on (none: the window and the base), and the palette's colours it reads.
struct Inputs {
    ColorRole role;
    std::optional<quint64> ground;
    quint64 text;
    quint64 window;
    quint64 base;
    quint64 highlight;
    quint64 highlightedText;

    Inputs(ColorRole role, std::optional<QColor> ground, const QPalette &palette)
        : role(role)
        , ground(ground ? std::optional(ground->rgba64()) : std::nullopt)
        , text(palette.color(QPalette::WindowText).rgba64())
        , window(palette.color(QPalette::Window).rgba64())
        , base(palette.color(QPalette::Base).rgba64())
        , highlight(palette.color(QPalette::Highlight).rgba64())
        , highlightedText(palette.color(QPalette::HighlightedText).rgba64())
    {
    }

    friend bool operator==(const Inputs &, const Inputs &) = default;
};

size_t qHash(const Inputs &inputs, size_t seed = 0)
{
    return qHashMulti(seed, int(inputs.role), inputs.ground.has_value(), inputs.ground.value_or(0), inputs.text,
                      inputs.window, inputs.base, inputs.highlight, inputs.highlightedText);
}

template <typename WorkOut>
QColor remembered(const Inputs &inputs, WorkOut workOut)
{
    thread_local QHash<Inputs, QColor> known;
    if (const auto found = known.constFind(inputs); found != known.cend()) {
        return *found;
    }
    if (known.size() >= kRemembered) {
        known.clear();
    }
    return *known.insert(inputs, workOut());
}

QColor shade(ColorRole role, const QPalette &palette)
{
    const QColor text = palette.color(QPalette::WindowText);
    const double minimum = Palette::minimumContrast(role);
    switch (role) {
    case ColorRole::primary:
        return text;
    case ColorRole::secondary:
        return readable(Palette::withAlpha(text, kSecondaryAlpha), palette, minimum);
    case ColorRole::tertiary:
        return readable(Palette::withAlpha(text, kTertiaryAlpha), palette, minimum);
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

} // namespace

QPalette Palette::of(const QWidget &widget)
{
    QPalette palette = widget.palette();
    // Its active colours, whatever its state: a disabled widget fades its own
    // way, and a window's activation leaves its palette, and so the kit's
    // colours, as they are.
    palette.setCurrentColorGroup(QPalette::Active);
    if (!PaletteFollower::textRole(widget)) {
        return palette;
    }
    // A text role gives the widget text colours of its own; the ones it would
    // have without them are those it inherits.
    const QWidget *parent = widget.isWindow() ? nullptr : widget.parentWidget();
    const QPalette inherited = parent ? of(*parent) : QApplication::palette(&widget);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const QPalette::ColorRole text : {QPalette::WindowText, QPalette::ButtonText}) {
            palette.setColor(group, text, inherited.color(group, text));
        }
    }
    return palette;
}

QColor Palette::color(ColorRole role, const QPalette &palette)
{
    // The text and the accent are the palette's own colours: only those worked out from them are kept.
    if (role == ColorRole::primary || role == ColorRole::accent || role == ColorRole::onAccent) {
        return shade(role, palette);
    }
    return remembered(Inputs(role, std::nullopt, palette), [&] { return shade(role, palette); });
}

QColor Palette::on(ColorRole role, const QColor &ground, const QPalette &palette)
{
    return remembered(Inputs(role, ground, palette),
                      [&] { return readable(color(role, palette), {ground}, minimumContrast(role)); });
}

QColor Palette::tinted(ColorRole role, qreal strength, const QPalette &palette)
{
    // Drawn as the screen draws it, to the last bit, so that what reads is measured on what is shown.
    QImage drawn(1, 1, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(palette.color(QPalette::Window));
    QPainter painter(&drawn);
    painter.fillRect(drawn.rect(), withAlpha(color(role, palette), strength));
    painter.end();
    return drawn.pixelColor(0, 0);
}

QColor Palette::withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

QColor Palette::scrim()
{
    return QColor(0, 0, 0, 140);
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
