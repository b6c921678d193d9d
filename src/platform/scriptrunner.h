#pragma once

#include "platform/scriptrun.h"

namespace qv {

// Compiles and runs script source against scriptable applications. Blocks the
// calling thread until the script ends, however long that takes (a consent
// prompt waits for the user).
class ScriptRunner {
public:
    virtual ~ScriptRunner() = default;
    virtual ScriptRun run(const QString &source) = 0;
};

} // namespace qv
