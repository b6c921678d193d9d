#include "onboarding/logicprojectscreenstate.h"

namespace qv {

LogicProjectScreenState LogicProjectScreenState::of(const LogicDetectionStatus &status,
                                                    const std::optional<QString> &error)
{
    using Kind = LogicDetectionStatus::Kind;
    LogicProjectScreenState state;
    state.projectLine = QStringLiteral("Project: ") + status.projectName();
    state.error = error;
    if (status.kind() == Kind::waiting) {
        state.statusText = QStringLiteral("Waiting for Logic Pro…");
        return state;
    }
    state.icon = StatusIcon::checkmark;
    state.statusText = QStringLiteral("Logic Pro detected");
    state.statusRole = ColorRole::primary;
    state.showsProject = status.kind() == Kind::projectDetected;
    state.offersContinue = status.kind() == Kind::logicRunning;
    return state;
}

} // namespace qv
