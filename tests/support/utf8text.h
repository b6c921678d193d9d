#pragma once

#include <QString>

// A test text written in the source as UTF-8, in any script.
inline QString s(const char *text)
{
    return QString::fromUtf8(text);
}
