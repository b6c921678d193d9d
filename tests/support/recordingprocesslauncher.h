#pragma once

#include "platform/processlauncher.h"

#include <QList>

namespace qv::test {

// Starts nothing: records each launch and answers as the test says.
class RecordingProcessLauncher : public ProcessLauncher {
public:
    struct Launch {
        QString program;
        QStringList arguments;
        bool detached = false;
    };

    ProcessOutcome run(const QString &program, const QStringList &arguments) override
    {
        m_launches.append({program, arguments, false});
        return {};
    }

    std::optional<QString> startDetached(const QString &program, const QStringList &arguments) override
    {
        m_launches.append({program, arguments, true});
        return m_detachError;
    }

    // Every later detached start fails with this error.
    void failDetachedStarts(QString error) { m_detachError = std::move(error); }
    const QList<Launch> &launches() const { return m_launches; }

private:
    QList<Launch> m_launches;
    std::optional<QString> m_detachError;
};

} // namespace qv::test
