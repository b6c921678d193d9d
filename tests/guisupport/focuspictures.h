#pragma once

#include <QImage>

class QWidget;

namespace qv::test {

// A button as drawn in its window before and after a Tab moves the
// keyboard's focus onto it from the widget before it; the window is shown and
// made active.
struct FocusPictures {
    QImage unfocused;
    QImage focused;
    bool tookTheFocus = false;

    static FocusPictures of(QWidget &button);

    // The strongest contrast, across the band along each side, between the
    // pictures: a ring the user sees stands out 3:1 on every side.
    double weakestSide(int band) const;
    // Whether the pictures agree everywhere deeper than the band from the edge:
    // the ring leaves the label as it was.
    bool sameInside(int band) const;
};

// The contrast of two colours as the accessibility guidelines measure it,
// from 1 (the same) to 21 (black on white).
double contrast(QRgb first, QRgb second);

} // namespace qv::test
