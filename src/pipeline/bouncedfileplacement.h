#pragma once

#include "automation/bounceerror.h"
#include "pipeline/foundfile.h"

#include <QString>

#include <optional>
#include <variant>

namespace qv {

// Where a bounced file ended up. A note says where and why when it is not in
// the output folder under its name; the job then fails with the note as text.
struct BouncedFilePlacement {
    QString finalPath;
    std::optional<QString> note;

    friend bool operator==(const BouncedFilePlacement &, const BouncedFilePlacement &) = default;
};

using PlacementResult = std::variant<BouncedFilePlacement, BounceError>;

// Puts the found file into the output folder as baseName plus the extension
// Logic wrote, or gives it that name where Logic saved it when it cannot go
// there. Never replaces a file and never deletes one. Fails only with
// fileTimeout, for a file still growing that would have to be copied to
// another file system.
PlacementResult placeBouncedFile(const FoundFile &found, const QString &baseName, const QString &effectiveBaseName,
                                 const QString &outputFolder);

} // namespace qv
