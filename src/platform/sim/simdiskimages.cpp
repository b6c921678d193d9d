#include "platform/sim/simdiskimages.h"

#include "platform/sim/simmacos.h"

namespace qv {

SimDiskImages::SimDiskImages(SimMacOS &mac)
    : m_mac(mac)
{
}

bool SimDiskImages::isAttachedImageMountPoint(const QString &folder) const
{
    return m_mac.knobs().attachedDiskImages.contains(folder);
}

} // namespace qv
