#pragma once

#include "platform/systemlog.h"

namespace qv {

class SyslogSystemLog : public SystemLog {
public:
    SyslogSystemLog();
    void write(const QString &line) override;
};

} // namespace qv
