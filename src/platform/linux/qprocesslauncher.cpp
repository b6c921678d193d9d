#include "platform/linux/qprocesslauncher.h"

#include <QProcess>

namespace qv {

ProcessOutcome QProcessLauncher::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // The caller waits for the exit only; unread output must not fill a pipe.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(-1)) {
        return {process.errorString(), 0};
    }
    process.waitForFinished(-1);
    return {{}, process.exitCode()};
}

std::optional<QString> QProcessLauncher::startDetached(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (process.startDetached()) {
        return std::nullopt;
    }
    const QString error = process.errorString();
    return error.isEmpty() ? QStringLiteral("could not start %1").arg(program) : error;
}

} // namespace qv
