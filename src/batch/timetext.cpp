#include "batch/timetext.h"

#include <algorithm>

namespace qv {

namespace {

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString TimeText::elapsed(qint64 seconds)
{
    const qint64 s = std::max<qint64>(seconds, 0);
    if (s < 3600) {
        return QStringLiteral("%1:%2").arg(s / 60).arg(twoDigits(s % 60));
    }
    return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(twoDigits(s / 60 % 60), twoDigits(s % 60));
}

QString TimeText::rowDuration(double seconds)
{
    const qint64 s = std::max<qint64>(static_cast<qint64>(seconds), 0);
    return QStringLiteral("%1:%2").arg(s / 60).arg(twoDigits(s % 60));
}

} // namespace qv
