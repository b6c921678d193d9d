#pragma once

#include "platform/sim/simscripthandler.h"

namespace qv {

class SimMacOS;

// The System Events script that clicks the first text field of the first
// sheet of a process's front window, waits a tenth of a second and types
// Return: how a go-to-folder sheet is committed. The Return goes to the
// system's event stream, so it reaches whichever application is in front.
class SimSheetConfirmScript : public SimScriptHandler {
public:
    static constexpr qint64 kInvalidIndex = -1719;
    static constexpr quint16 kReturnKey = 36;

    explicit SimSheetConfirmScript(SimMacOS &mac);

    std::optional<ScriptRun> run(const SimScript &script) override;

private:
    SimMacOS &m_mac;
};

} // namespace qv
