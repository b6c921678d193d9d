#include "support/logcapture.h"

namespace qv::test {

LogCapture::LogCapture(const Clock *clock)
{
    m_previous = installLog(std::make_shared<DebugLog>(filePath(), &m_systemLog, clock, QString()));
}

LogCapture::~LogCapture()
{
    installLog(m_previous);
}

QStringList LogCapture::messages() const
{
    QStringList result;
    for (const QString &line : m_systemLog.lines()) {
        result.append(line.mid(QStringLiteral("[Quaverlay] ").size()));
    }
    return result;
}

QString LogCapture::filePath() const
{
    return m_dir.filePath(QStringLiteral("debug.log"));
}

} // namespace qv::test
