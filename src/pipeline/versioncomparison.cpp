#include "pipeline/versioncomparison.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace qv {

namespace {

// ASCII digits with an optional sign, within the 64-bit range; anything else is no number.
std::optional<qint64> wholeNumber(const QString &part)
{
    const QStringView digits = part.startsWith(u'+') || part.startsWith(u'-') ? QStringView(part).mid(1) : QStringView(part);
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
    }
    bool ok = false;
    const qint64 value = (part.startsWith(u'+') ? digits : QStringView(part)).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QList<qint64> numericParts(const QString &version)
{
    QList<qint64> parts;
    for (const QString &part : version.split(u'.')) {
        if (const auto number = wholeNumber(part)) {
            parts.append(*number);
        }
    }
    return parts;
}

} // namespace

int compareVersions(const QString &a, const QString &b)
{
    const QList<qint64> left = numericParts(a);
    const QList<qint64> right = numericParts(b);
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const qint64 l = i < left.size() ? left[i] : 0;
        const qint64 r = i < right.size() ? right[i] : 0;
        if (l != r) {
            return l < r ? -1 : 1;
        }
    }
    return 0;
}

} // namespace qv
