#pragma once

#include "platform/processlauncher.h"

namespace qv {

// Child processes through QProcess.
class QProcessLauncher : public ProcessLauncher {
public:
    ProcessOutcome run(const QString &program, const QStringList &arguments) override;
    std::optional<QString> startDetached(const QString &program, const QStringList &arguments) override;
};

} // namespace qv
