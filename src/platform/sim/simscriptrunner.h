#pragma once

#include "platform/scriptrunner.h"

namespace qv {

class SimMacOS;

// The script engine of the simulated macOS. It checks the addressed
// application (running, Automation allowed, and for System Events scripts
// that drive a process, assistive access allowed), then asks the script
// handlers; a script no handler knows fails as a syntax error would.
class SimScriptRunner : public ScriptRunner {
public:
    static constexpr qint64 kSyntaxError = -2741;
    static constexpr qint64 kApplicationNotRunning = -600;

    explicit SimScriptRunner(SimMacOS &mac);

    ScriptRun run(const QString &source) override;

private:
    ScriptRun runLocked(const QString &source);

    SimMacOS &m_mac;
};

} // namespace qv
