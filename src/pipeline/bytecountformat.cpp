#include "pipeline/bytecountformat.h"

#include <array>
#include <cmath>

namespace qv {

namespace {

struct Unit {
    const char *name;
    int decimals;
};

constexpr std::array<Unit, 7> kUnits{{{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}, {"EB", 2}, {"ZB", 2}}};

} // namespace

QString ByteCountFormat::fileStyle(qint64 bytes)
{
    if (bytes == 0) {
        return QStringLiteral("Zero KB");
    }
    if (std::llabs(bytes) < 1000) {
        return QStringLiteral("%1 %2").arg(bytes).arg(std::llabs(bytes) == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"));
    }
    double value = double(bytes) / 1000;
    std::size_t unit = 0;
    // A value that would round up to 1000 of a unit is written in the next one.
    while (unit + 1 < kUnits.size()) {
        const double scale = std::pow(10.0, kUnits[unit].decimals);
        if (std::abs(std::round(value * scale) / scale) < 1000) {
            break;
        }
        value /= 1000;
        ++unit;
    }
    QString number = QString::number(value, 'f', kUnits[unit].decimals);
    if (number.contains(QLatin1Char('.'))) {
        while (number.endsWith(QLatin1Char('0'))) {
            number.chop(1);
        }
        if (number.endsWith(QLatin1Char('.'))) {
            number.chop(1);
        }
    }
    return number + QLatin1Char(' ') + QLatin1String(kUnits[unit].name);
}

} // namespace qv
