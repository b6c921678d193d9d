#pragma once

#include <QStringList>

namespace qv {

// How log lines write values.
class LogFormat {
public:
    // ["a", "b"]: each text in double quotes, joined by a comma and a blank,
    // in square brackets; [] for none.
    static QString quotedList(const QStringList &texts);
};

} // namespace qv
