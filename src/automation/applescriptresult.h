#pragma once

#include "automation/applescripterror.h"

#include <optional>

namespace qv {

// What a script sent through the bridge gave: its result as text, or its failure.
struct AppleScriptResult {
    QString text;
    std::optional<AppleScriptError> error;

    bool ok() const { return !error.has_value(); }

    static AppleScriptResult success(QString text) { return {std::move(text), std::nullopt}; }
    static AppleScriptResult failure(AppleScriptError error) { return {QString(), std::move(error)}; }
};

} // namespace qv
