#pragma once

#include <array>

namespace qv {

// The six pre-flight checks, in the order they run.
enum class PreFlightCheck {
    logicRunning,
    projectOpen,
    accessibilityGranted,
    axWindowFound,
    outputFolderReady,
    appleScriptProbe,
};

inline constexpr std::array allPreFlightChecks{
    PreFlightCheck::logicRunning,         PreFlightCheck::projectOpen,       PreFlightCheck::accessibilityGranted,
    PreFlightCheck::axWindowFound,        PreFlightCheck::outputFolderReady, PreFlightCheck::appleScriptProbe,
};

} // namespace qv
