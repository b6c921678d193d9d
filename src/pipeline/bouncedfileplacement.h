#pragma once

#include "pipeline/foundfile.h"

#include <QString>

#include <optional>

namespace qv {

// Where a bounced file ended up. A note says where and why when it is not in
// the output folder under its name; the job then fails with the note as text.
struct BouncedFilePlacement {
    QString finalPath;
    std::optional<QString> note;

    friend bool operator==(const BouncedFilePlacement &, const BouncedFilePlacement &) = default;
};

// Puts the found file into the output folder as baseName plus the extension
// Logic wrote, or gives it that name where Logic saved it when it cannot go
// there. Never replaces a file and never deletes one.
BouncedFilePlacement placeBouncedFile(const FoundFile &found, const QString &baseName,
                                      const QString &effectiveBaseName, const QString &outputFolder);

} // namespace qv
