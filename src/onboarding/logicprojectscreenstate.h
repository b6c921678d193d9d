#pragma once

#include "onboarding/logicdetectionstatus.h"
#include "ui/palette.h"

#include <QString>

#include <optional>

namespace qv {

// What the Logic project screen shows for what the detection last found and
// the error of its last "Continue": the status row, the project, the error
// and whether "Continue" is offered.
struct LogicProjectScreenState {
    enum class StatusIcon { spinner, checkmark };

    StatusIcon icon = StatusIcon::spinner;
    QString statusText;
    ColorRole statusRole = ColorRole::secondary;
    // "Project: " and the name, at the end of the status row and on the row
    // below it; shown once a project is detected.
    QString projectLine;
    bool showsProject = false;
    std::optional<QString> error;
    // Only while Logic runs without a project that could be read.
    bool offersContinue = false;

    static LogicProjectScreenState of(const LogicDetectionStatus &status, const std::optional<QString> &error);

    friend bool operator==(const LogicProjectScreenState &, const LogicProjectScreenState &) = default;
};

} // namespace qv
