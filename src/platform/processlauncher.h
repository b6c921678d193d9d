#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

// What became of a child process that was waited for.
struct ProcessOutcome {
    // Why the program could not be started; empty when it ran.
    QString startError;
    // Its exit status, when it ran.
    int exitStatus = 0;

    bool started() const { return startError.isEmpty(); }
};

// Child processes started by executable path and argument list; no shell
// comes between, so an argument is never interpreted.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Starts the program and waits until it exits.
    virtual ProcessOutcome run(const QString &program, const QStringList &arguments) = 0;
    // Starts the program and lets it outlive this process; returns why it
    // could not be started, or none.
    virtual std::optional<QString> startDetached(const QString &program, const QStringList &arguments) = 0;
};

} // namespace qv
