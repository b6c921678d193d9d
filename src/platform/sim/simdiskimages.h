#pragma once

#include "platform/diskimages.h"

namespace qv {

class SimMacOS;

// The disk images the simulated macOS has attached, as its knobs list them.
class SimDiskImages : public DiskImages {
public:
    explicit SimDiskImages(SimMacOS &mac);

    bool isAttachedImageMountPoint(const QString &folder) const override;

private:
    SimMacOS &m_mac;
};

} // namespace qv
