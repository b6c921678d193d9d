#pragma once

#include "automation/bounceerror.h"
#include "model/bouncejob.h"
#include "pipeline/orchestratorstate.h"

#include <QList>

#include <optional>

namespace qv {

// The bounce orchestrator's fields at one moment, read together.
struct OrchestratorSnapshot {
    QList<BounceJob> queue;
    // The job that changed last, while a batch or retry runs.
    std::optional<BounceJob> currentJob;
    OrchestratorState state = OrchestratorState::idle;
    // The stop request: the batch stops before its next job.
    bool isCancelled = false;
    // The refused permission that stopped the last batch.
    std::optional<BounceError> queueError;
};

} // namespace qv
