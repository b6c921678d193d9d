#pragma once

#include <QString>

#include <memory>

namespace qv {

class Clock;
class SystemLog;

// The diagnostic log: each line goes to the system log and is appended, with
// the date, to a plain-text file that the diagnostic report reads back.
class DebugLog {
public:
    static QString defaultPath() { return QStringLiteral("/tmp/quaverlay-track.log"); }

    // A null clock means the real wall time; a null system log writes nowhere.
    DebugLog(QString filePath, SystemLog *systemLog, const Clock *clock, QString homePath);

    void write(const QString &message) const;

private:
    void appendToFile(const QByteArray &line) const;

    QString m_filePath;
    SystemLog *m_systemLog;
    const Clock *m_clock;
    QString m_homePath;
};

// The application-wide log function. Writes nothing until a log is installed.
void log(const QString &message);
// Installs the log that log() writes to; returns the one it replaces.
std::shared_ptr<const DebugLog> installLog(std::shared_ptr<const DebugLog> debugLog);

} // namespace qv
