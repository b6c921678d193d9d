#pragma once

#include "platform/scriptrun.h"
#include "platform/sim/simscript.h"

#include <optional>

namespace qv {

// Knows some of the scripts the simulated applications understand. The script
// engine asks its handlers in turn; the first that answers decides.
class SimScriptHandler {
public:
    // The script's error when the object it names does not exist.
    static constexpr qint64 kNoSuchObject = -1728;

    virtual ~SimScriptHandler() = default;
    // The outcome of the script, or absent when this handler does not know it.
    // Called with the simulator locked, after the target's permission checks.
    virtual std::optional<ScriptRun> run(const SimScript &script) = 0;
};

} // namespace qv
