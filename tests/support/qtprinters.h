#pragma once

#include <QString>

#include <gtest/gtest-printers.h>

#include <ostream>
#include <string>

// Readable failure messages for Qt strings (and lists of them). Every test
// file gets this through the build, so all of them print strings alike.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// A literal compared with a QString prints as the text it is, as GoogleTest
// prints one compared with a std::string, not as a pointer.
namespace testing::internal {

template <>
class FormatForComparison<const char *, QString> {
public:
    static std::string Format(const char *value) { return PrintToString(QString::fromUtf8(value)); }
};

template <>
class FormatForComparison<const char16_t *, QString> {
public:
    static std::string Format(const char16_t *value) { return PrintToString(QString::fromUtf16(value)); }
};

} // namespace testing::internal
