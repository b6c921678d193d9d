#pragma once

#include "platform/sim/simscripthandler.h"

namespace qv {

class SimMacOS;
struct SimApplication;

// The System Events scripts Quaverlay sends: the name of the first process,
// the name of a process's first menu bar item, and menu clicks along a path of
// titles (one parametrised line per click).
class SimSystemEventsScripts : public SimScriptHandler {
public:
    explicit SimSystemEventsScripts(SimMacOS &mac);

    std::optional<ScriptRun> run(const SimScript &script) override;

private:
    std::optional<ScriptRun> firstProcessName(const SimScript &script) const;
    std::optional<ScriptRun> firstMenuBarItemName(const SimScript &script);
    std::optional<ScriptRun> menuClick(const SimScript &script);
    // The running application named in the script's second line, tell process "X".
    std::optional<QString> processName(const SimScript &script) const;
    SimApplication *process(const QString &name);

    SimMacOS &m_mac;
};

} // namespace qv
