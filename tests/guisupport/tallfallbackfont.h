#pragma once

#include <QFont>
#include <QString>

namespace qv::test {

// While it lives, the application's font draws Arabic and Hebrew letters in a
// fallback font that stands much taller than itself, as on many desktops: its
// own family, DejaVu Serif, has neither script, and the fallback is a copy of
// the machine's DejaVu Sans, renamed, its ascent raised to 1.75 ems. The copy
// is the font's first fallback, ahead of whatever fonts the machine has.
class TallFallbackFont {
public:
    TallFallbackFont();
    ~TallFallbackFont();
    TallFallbackFont(const TallFallbackFont &) = delete;
    TallFallbackFont &operator=(const TallFallbackFont &) = delete;

    // The fallback's family; empty when the machine lacks DejaVu Sans.
    const QString &fallbackFamily() const { return m_fallbackFamily; }
    // Whether the text, laid out in that font, has right-to-left letters and
    // each of them is drawn in the fallback.
    bool drawsRightToLeftLetters(const QString &text, const QFont &font) const;

private:
    QFont m_before;
    QString m_fallbackFamily;
};

} // namespace qv::test
