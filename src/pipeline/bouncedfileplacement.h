#pragma once

#include "pipeline/filemove.h"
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

// Puts the found file into the output folder as baseName plus the extension
// Logic wrote, or gives it that name where Logic saved it when it cannot go
// there. Never replaces a file and never deletes one.
BouncedFilePlacement placeBouncedFile(const FoundFile &found, const QString &baseName,
                                      const QString &effectiveBaseName, const QString &outputFolder);

// Gives a file Logic could not finish the name baseName + " (incomplete)" in
// its own folder, numbered when that is taken, so that it holds neither the
// stem's name nor its version. The new path, or why it could not be renamed.
std::variant<QString, FileMoveError> setAsideIncomplete(const QString &path, const QString &baseName);

} // namespace qv
