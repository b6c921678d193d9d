#pragma once

#include "model/importedtrack.h"
#include "model/stemgroup.h"

#include <QList>

namespace qv {

// Suggested stem groups for imported tracks, by instrument keywords in their
// names: at most ten groups, one per category that takes a track, Drums first.
// Muted tracks and tracks no keyword matches are left out. Each group's order
// is its category's fixed position, so the values have gaps.
QList<StemGroup> suggestGroups(const QList<ImportedTrack> &tracks);

} // namespace qv
