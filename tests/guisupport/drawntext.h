#pragma once

#include <QImage>
#include <QList>

#include <gtest/gtest.h>

#include <utility>

class QLabel;
class QWidget;

namespace qv::test {

// The colour that covers most of the picture: what a text is drawn on.
QRgb backgroundOf(const QImage &picture);

// Which columns of the picture differ from its background somewhere.
QList<bool> inkedColumns(const QImage &picture);

// The first and last columns where the widget, as drawn, differs from its
// background; first > last when it draws nothing.
std::pair<int, int> inkColumns(QWidget &widget);

// Whether a widget that centres what it draws in its height keeps all of it
// inside: given room to spare above and below, it draws the same picture lower
// down, and whatever it then draws beyond its own rows is what its own height
// cuts off.
testing::AssertionResult keepsItsInkInside(QWidget &widget);

// Whether each underscore of the label's one line, a left-to-right line drawn
// from the label's left edge, leaves ink in the label's picture where its glyph
// stands: a line whose baseline drops below the label loses its underscores
// first, as they lie lowest.
testing::AssertionResult showsEveryUnderscore(QLabel &label);

} // namespace qv::test
