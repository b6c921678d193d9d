#pragma once

#include "automation/bounceerror.h"

#include <QString>

#include <optional>

namespace qv {

// The file wait gave up on a bounce that Logic could not finish: why, and the
// file as far as it got, when one is there to keep aside.
struct AbandonedFile {
    BounceError reason;
    std::optional<QString> partialPath;

    friend bool operator==(const AbandonedFile &, const AbandonedFile &) = default;
};

} // namespace qv
