#pragma once

#include <QString>

namespace qv {

// The phase of the bounce orchestrator, sent to its subscribers at every change.
enum class OrchestratorState {
    idle,
    preflight,
    soling,
    triggeringBounce,
    awaitingDialog,
    confirmingDialog,
    awaitingFile,
    unsoling,
    recordingResult,
};

// The case name, as log lines print it.
QString toString(OrchestratorState state);

} // namespace qv
