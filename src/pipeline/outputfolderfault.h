#pragma once

#include "automation/bounceerror.h"

#include <QString>

#include <optional>

namespace qv {

class SystemInfo;

// Whether the path is a folder this process may write in: the platform's
// test, which also sees a read-only volume.
bool isWritableFolder(const QString &path);

// What keeps a bounce from being saved into the folder now, if anything: the
// folder is gone, something else is in its place, it cannot be written, or
// its disk has no byte left. A free space that cannot be read is no fault.
std::optional<BounceError> outputFolderFault(const QString &folder, const SystemInfo &system);

} // namespace qv
