#pragma once

#include "automation/bounceerror.h"

#include <QUrl>

#include <optional>
#include <variant>

namespace qv {

// What driving the save panel established for one job.
struct SavePanelResult {
    // The panel was pointed at the output folder and that was confirmed.
    bool navigationConfirmed = false;
    // The output folder when navigationConfirmed; absent when Logic saves
    // wherever its panel points.
    std::optional<QUrl> actualSaveDir;
    // The file-event id taken before pressing "Bounce": the file watcher looks
    // at later events only.
    quint64 eventIdBeforeBounce = 0;
    // The name typed into the panel, without extension: the base name, or a
    // temporary name when the folder was not confirmed.
    QString effectiveBaseName;

    friend bool operator==(const SavePanelResult &, const SavePanelResult &) = default;
};

using SavePanelOutcome = std::variant<SavePanelResult, BounceError>;

} // namespace qv
