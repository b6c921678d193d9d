#pragma once

#include "ui/palette.h"

class QWidget;

namespace qv {

// Fills the widget with a role's colour, lightly, in a rounded rectangle: the
// background of a badge or a tinted card.
void paintTint(QWidget &widget, ColorRole role, qreal alpha, qreal cornerRadius);

} // namespace qv
