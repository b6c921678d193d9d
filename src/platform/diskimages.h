#pragma once

#include <QString>

namespace qv {

// The disk images attached to the system.
class DiskImages {
public:
    virtual ~DiskImages() = default;
    // True when the folder is where an attached disk image is mounted.
    virtual bool isAttachedImageMountPoint(const QString &folder) const = 0;
};

} // namespace qv
