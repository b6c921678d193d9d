#pragma once

#include <QString>

#include <functional>

namespace qv {

// Where progress lines go; standard output in the application, a list in tests.
using LinePrinter = std::function<void(const QString &line)>;

// Writes each line in UTF-8 with a newline to standard output, at once.
LinePrinter standardOutput();

} // namespace qv
