#include "automation/logformat.h"

#include <QLocale>

#include <algorithm>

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
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    const bool whole = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isDigit() || c == QLatin1Char('-');
    });
    return whole ? text + QStringLiteral(".0") : text;
}

} // namespace qv
