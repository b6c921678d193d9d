#include "automation/geometryformat.h"

#include <QLocale>

#include <cmath>

namespace qv {

QString GeometryFormat::whole(double value)
{
    if (!std::isfinite(value)) {
        return decimal(value);
    }
    return QString::number(std::trunc(value) + 0.0, 'f', 0);
}

QString GeometryFormat::decimal(double value)
{
    if (std::isnan(value)) {
        return QStringLiteral("nan");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    }
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

QString GeometryFormat::point(const QPointF &point)
{
    return QStringLiteral("(%1, %2)").arg(whole(point.x()), whole(point.y()));
}

QString GeometryFormat::rect(const QRectF &rect)
{
    return QStringLiteral("(%1, %2, %3, %4)")
        .arg(decimal(rect.x()), decimal(rect.y()), decimal(rect.width()), decimal(rect.height()));
}

} // namespace qv
