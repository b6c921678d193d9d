#include "automation/logformat.h"

#include "automation/geometryformat.h"

namespace qv {

QString LogFormat::quotedList(const QStringList &texts)
{
    QStringList quoted;
    quoted.reserve(texts.size());
    for (const QString &text : texts) {
        quoted.append(QLatin1Char('"') + text + QLatin1Char('"'));
    }
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString LogFormat::seconds(double value)
{
    return GeometryFormat::decimal(value);
}

} // namespace qv
