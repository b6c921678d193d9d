#include "platform/linux/syslogsystemlog.h"

#include <syslog.h>

namespace qv {

SyslogSystemLog::SyslogSystemLog()
{
    openlog("Quaverlay", LOG_PID, LOG_USER);
}

void SyslogSystemLog::write(const QString &line)
{
    // The text goes in as an argument, never as the format.
    syslog(LOG_NOTICE, "%s", line.toUtf8().constData());
}

} // namespace qv
