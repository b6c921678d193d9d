#pragma once

#include <QColor>

class QPalette;

namespace qv {

// The colours every screen names, one of each; everything else follows the
// platform's palette.
class Palette {
public:
    // How a text or symbol stands out: shades of the palette's text colour,
    // its accent, or one of the named colours.
    enum class Tone { primary, secondary, tertiary, accent, green, orange, red, blue };

    static QColor green() { return QColor(0x28, 0xa7, 0x45); }
    static QColor orange() { return QColor(0xff, 0x95, 0x00); }
    static QColor red() { return QColor(0xd7, 0x30, 0x2a); }
    static QColor blue() { return QColor(0x0a, 0x84, 0xff); }

    static QColor color(Tone tone, const QPalette &palette);
    static QColor withAlpha(QColor color, qreal alpha);
};

} // namespace qv
