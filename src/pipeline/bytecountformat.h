#pragma once

#include <QString>

namespace qv {

// Byte counts as the platform writes file sizes: decimal units (1 KB is 1000
// bytes), whole bytes and kilobytes, megabytes to one decimal place and larger
// units to two, without trailing zeros ("Zero KB", "1 byte", "512 bytes",
// "2 KB", "190.1 MB", "1.23 GB").
class ByteCountFormat {
public:
    static QString fileStyle(qint64 bytes);
};

} // namespace qv
