#pragma once

#include <QString>

namespace qv {

// The text without the blanks at either end: any Unicode space separator and
// tabs. Line breaks stay; they are part of what was typed.
QString trimmedBlanks(const QString &text);

} // namespace qv
