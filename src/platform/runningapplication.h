#pragma once

#include "platform/processid.h"

#include <QString>

namespace qv {

struct RunningApplication {
    ProcessId pid = 0;
    // Empty for a process without a bundle.
    QString bundleIdentifier;
    QString name;

    friend bool operator==(const RunningApplication &, const RunningApplication &) = default;
};

} // namespace qv
