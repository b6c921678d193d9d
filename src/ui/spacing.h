#pragma once

#include <QMargins>

namespace qv {

// The one scale the screens lay their parts out on: the gaps between them and
// the padding around them. A screen names a step, never a number of its own.
struct Spacing {
    static constexpr int none = 0;
    // A title over its line of detail.
    static constexpr int xxs = 2;
    // The parts of a chip; a row's top and bottom.
    static constexpr int xs = 4;
    // A symbol and its text.
    static constexpr int s = 6;
    // The items of a stack.
    static constexpr int m = 8;
    // Above a heading: a pane's, a card's.
    static constexpr int heading = 10;
    // The padding of a card or a header; groups of items.
    static constexpr int l = 12;
    // The padding of a sheet's parts.
    static constexpr int xl = 16;
    static constexpr int xxl = 20;
    static constexpr int xxxl = 24;
    // Around a whole page.
    static constexpr int page = 40;

    // The padding of a card's content, a little less above and below.
    static constexpr QMargins card{l, heading, l, heading};
    // The padding of a popover's content.
    static constexpr QMargins popover{14, l, 14, l};

    // The same step on every side.
    static constexpr QMargins around(int step) { return {step, step, step, step}; }
    // One step left and right, another above and below.
    static constexpr QMargins across(int horizontal, int vertical)
    {
        return {horizontal, vertical, horizontal, vertical};
    }
};

} // namespace qv
