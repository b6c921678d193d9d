#pragma once

#include "automation/debuglog.h"
#include "support/recordingsystemlog.h"

#include <QTemporaryDir>

namespace qv::test {

// Routes the application-wide log into memory for the lifetime of the object.
class LogCapture {
public:
    explicit LogCapture(const Clock *clock = nullptr);
    ~LogCapture();

    // The messages logged so far, without the system log's prefix.
    QStringList messages() const;
    bool contains(const QString &message) const { return messages().contains(message); }
    // The debug log file's path, for tests of the file itself.
    QString filePath() const;

private:
    QTemporaryDir m_dir;
    RecordingSystemLog m_systemLog;
    std::shared_ptr<const DebugLog> m_previous;
};

} // namespace qv::test
