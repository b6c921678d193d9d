#pragma once

#include <QString>

#include <ostream>

// Readable failure messages for Qt strings (and lists of them). Every test
// file gets this through the build, so all of them print strings alike.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
