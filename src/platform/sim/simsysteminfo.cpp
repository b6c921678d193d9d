#include "platform/sim/simsysteminfo.h"

#include "platform/sim/simmacos.h"

#include <QStorageInfo>

namespace qv {

SimSystemInfo::SimSystemInfo(SimMacOS &mac)
    : m_mac(mac)
{
}

OperatingSystemVersion SimSystemInfo::operatingSystemVersion() const
{
    return m_mac.knobs().macOSVersion;
}

QString SimSystemInfo::operatingSystemVersionString() const
{
    return m_mac.knobs().macOSVersionString;
}

QString SimSystemInfo::languageCode() const
{
    return m_mac.knobs().languageCode;
}

std::optional<qint64> SimSystemInfo::volumeAvailableCapacity(const QString &path) const
{
    const SimKnobs knobs = m_mac.knobs();
    if (knobs.volumeCapacity) {
        return knobs.volumeCapacity(path);
    }
    if (knobs.freeDiskBytes) {
        return knobs.freeDiskBytes;
    }
    const QStorageInfo storage(path);
    if (!storage.isValid()) {
        return std::nullopt;
    }
    return storage.bytesAvailable();
}

bool SimSystemInfo::isTranslated() const
{
    return m_mac.knobs().translated;
}

} // namespace qv
