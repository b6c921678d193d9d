#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

namespace qv {

// How log lines write coordinates and other measured numbers.
class GeometryFormat {
public:
    // The whole number with the fraction dropped: 12.9 gives "12", -0.5 "0".
    static QString whole(double value);
    // The shortest decimal form that reads back the same, whole numbers with
    // ".0": "0.25", "20.0".
    static QString decimal(double value);
    // "(x, y)" in whole numbers.
    static QString point(const QPointF &point);
    // "(x, y, width, height)" in decimal form.
    static QString rect(const QRectF &rect);
};

} // namespace qv
