#pragma once

#include <QString>

namespace qv {

// Compares dotted versions part by part: -1, 0 or 1. Only whole decimal
// numbers count as parts (others are dropped and the rest move up), and a
// missing part counts as 0, so "11.1" equals "11.1.0" and "10.10" > "10.9".
int compareVersions(const QString &a, const QString &b);

} // namespace qv
