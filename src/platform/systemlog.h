#pragma once

#include <QString>

namespace qv {

// The operating system's log (syslog here).
class SystemLog {
public:
    virtual ~SystemLog() = default;
    virtual void write(const QString &line) = 0;
};

} // namespace qv
