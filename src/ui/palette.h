#pragma once

#include <QColor>

class QPalette;
class QWidget;

namespace qv {

// What a colour says on screen. Screens name the role, never a colour: the
// kit gives it for the palette in use, light or dark, so that it reads there.
enum class ColorRole {
    // Shades of the palette's text colour, strongest first.
    primary,
    secondary,
    tertiary,
    // The platform's highlight: the leading button's fill, the current mark.
    accent,
    // What is drawn on the accent.
    onAccent,
    // Text and thin lines in the accent's colour: a link, a focus ring.
    accentText,
    success,
    warning,
    error,
    // An action that deletes or stops.
    destructive,
    // A neutral mark that points something out.
    info,
};

class Palette {
public:
    // How strongly a tinted card's and a chip's background shows its colour.
    static constexpr qreal kCardTint = 0.08;
    // How strongly a badge's background shows its colour.
    static constexpr qreal kBadgeTint = 0.15;
    // How strongly a selected row's background shows the accent.
    static constexpr qreal kSelectionTint = 0.2;

    // The palette the kit reads for a widget, the same way everywhere: the
    // widget's own, which follows the application's, in its active colours,
    // with the text colours it inherits in place of those a text role gave it.
    static QPalette of(const QWidget &widget);
    // Worked out once for each role and palette: paint events ask again and again.
    static QColor color(ColorRole role, const QPalette &palette);
    // The role's colour for text on another ground than the window: a badge's
    // tint, a button's face. Darkened or lightened as far as it takes to read there.
    static QColor on(ColorRole role, const QColor &ground, const QPalette &palette);
    // The window tinted with the role's colour at that strength, as drawn.
    static QColor tinted(ColorRole role, qreal strength, const QPalette &palette);
    static QColor withAlpha(QColor color, qreal alpha);
    // The veil laid over a window behind what stands in front of it, the same
    // in every palette: it darkens whatever lies under it.
    static QColor scrim();
    // What a role keeps against the palette's window and base (the accent's
    // label, against the accent): text 4.5:1, fills 3:1.
    static double minimumContrast(ColorRole role);
    // The contrast of two colours as the accessibility guidelines measure it,
    // from 1 (the same) to 21 (black on white); a translucent first colour is
    // taken as drawn on the second.
    static double contrast(const QColor &color, const QColor &background);
};

} // namespace qv
