#pragma once

#include <QDateTime>

namespace qv::test {

// When the naming tests' sessions start: noon on 1 March 2025, local time.
inline const QDateTime kSessionStart(QDate(2025, 3, 1), QTime(12, 0));

} // namespace qv::test
