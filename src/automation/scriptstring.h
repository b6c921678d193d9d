#pragma once

#include <QString>

namespace qv {

// Text written into script source as a string.
class ScriptString {
public:
    // The text in double quotes, backslashes doubled and then a backslash put
    // before each double quote: names and menu titles come from outside (the
    // project, a downloaded matrix) and must not be able to end the string
    // and add script.
    static QString quoted(const QString &text);
};

} // namespace qv
