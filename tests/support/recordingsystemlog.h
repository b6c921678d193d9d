#pragma once

#include "platform/systemlog.h"

#include <QStringList>

#include <mutex>

namespace qv::test {

class RecordingSystemLog : public SystemLog {
public:
    void write(const QString &line) override
    {
        std::lock_guard lock(m_mutex);
        m_lines.append(line);
    }
    QStringList lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

} // namespace qv::test
