#pragma once

#include <QStringList>

namespace qv {

// How log lines write values.
class LogFormat {
public:
    // ["a", "b"]: each text in double quotes, joined by a comma and a blank,
    // in square brackets; [] for none.
    static QString quotedList(const QStringList &texts);
    // Seconds in the shortest form that reads back to the same number, whole
    // numbers with ".0": 5.0, 0.25, 20.0.
    static QString seconds(double value);
};

} // namespace qv
