#include "model/namematch.h"

#include <algorithm>

namespace qv {

QString nameKey(const QString &name)
{
    return name.normalized(QString::NormalizationForm_C);
}

bool sameName(const QString &a, const QString &b)
{
    return a == b || nameKey(a) == nameKey(b);
}

bool containsName(const QStringList &names, const QString &name)
{
    return std::any_of(names.cbegin(), names.cend(), [&](const QString &candidate) { return sameName(candidate, name); });
}

} // namespace qv
