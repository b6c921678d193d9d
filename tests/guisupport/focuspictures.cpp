#include "guisupport/focuspictures.h"

#include "support/waituntil.h"

#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>

namespace qv::test {

namespace {

// The points from a side's middle inwards, one per depth.
const std::function<QPoint(QSize, int)> kSides[] = {
    [](QSize size, int depth) { return QPoint(size.width() / 2, depth); },
    [](QSize size, int depth) { return QPoint(size.width() / 2, size.height() - 1 - depth); },
    [](QSize size, int depth) { return QPoint(depth, size.height() / 2); },
    [](QSize size, int depth) { return QPoint(size.width() - 1 - depth, size.height() / 2); },
};

} // namespace

double contrast(QRgb first, QRgb second)
{
    const auto luminance = [](QRgb rgb) {
        const auto linear = [](int channel) {
            const double c = channel / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
    };
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

FocusPictures FocusPictures::of(QWidget &button)
{
    QWidget &window = *button.window();
    window.show();
    window.activateWindow();
    waitUntil([&] { return window.isActiveWindow(); });
    QWidget *before = button.previousInFocusChain();
    while (before != &button && !(before->isVisible() && before->isEnabled() && (before->focusPolicy() & Qt::TabFocus))) {
        before = before->previousInFocusChain();
    }
    before->setFocus();
    const QRect place(button.mapTo(&window, QPoint(0, 0)), button.size());
    FocusPictures pictures;
    pictures.unfocused = window.grab(place).toImage();
    QTest::keyClick(before, Qt::Key_Tab);
    pictures.tookTheFocus = button.hasFocus();
    pictures.focused = window.grab(place).toImage();
    return pictures;
}

double FocusPictures::weakestSide(int band) const
{
    double weakest = 21;
    for (const auto &side : kSides) {
        double strongest = 1;
        for (int depth = 0; depth < band; ++depth) {
            const QPoint at = side(unfocused.size(), depth);
            strongest = std::max(strongest, contrast(unfocused.pixel(at), focused.pixel(at)));
        }
        weakest = std::min(weakest, strongest);
    }
    return weakest;
}

bool FocusPictures::sameInside(int band) const
{
    for (int y = band; y < unfocused.height() - band; ++y) {
        for (int x = band; x < unfocused.width() - band; ++x) {
            if (unfocused.pixel(x, y) != focused.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace qv::test
