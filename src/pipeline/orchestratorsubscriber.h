#pragma once

#include "pipeline/orchestratorstate.h"

namespace qv {

// Follows the bounce orchestrator's phases: the batch progress sheet, the
// menu-bar item. Each change comes on the orchestrator's worker, in order; the
// subscriber hands it on (a queued signal, a channel) and returns at once, as
// the batch does not wait for it.
class OrchestratorSubscriber {
public:
    virtual ~OrchestratorSubscriber() = default;
    virtual void stateChanged(OrchestratorState state) = 0;
};

} // namespace qv
