#include "pipeline/orchestratorstate.h"

namespace qv {

QString toString(OrchestratorState state)
{
    switch (state) {
    case OrchestratorState::idle: return QStringLiteral("idle");
    case OrchestratorState::preflight: return QStringLiteral("preflight");
    case OrchestratorState::soling: return QStringLiteral("soling");
    case OrchestratorState::triggeringBounce: return QStringLiteral("triggeringBounce");
    case OrchestratorState::awaitingDialog: return QStringLiteral("awaitingDialog");
    case OrchestratorState::confirmingDialog: return QStringLiteral("confirmingDialog");
    case OrchestratorState::awaitingFile: return QStringLiteral("awaitingFile");
    case OrchestratorState::unsoling: return QStringLiteral("unsoling");
    case OrchestratorState::recordingResult: return QStringLiteral("recordingResult");
    }
    return {};
}

} // namespace qv
