#pragma once

#include <QPointF>
#include <QString>

namespace qv {

// One first-use hint.
struct CoachMark {
    QString title;
    QString body;
    QPointF anchor; // the bubble's centre, as fractions of the overlay's width and height
};

} // namespace qv
