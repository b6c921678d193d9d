#pragma once

#include "platform/systeminfo.h"

namespace qv {

class SimMacOS;

// The simulated macOS's version and language; volume capacity comes from the
// real file system, where the simulator writes its files, unless a knob says otherwise.
class SimSystemInfo : public SystemInfo {
public:
    explicit SimSystemInfo(SimMacOS &mac);

    OperatingSystemVersion operatingSystemVersion() const override;
    QString operatingSystemVersionString() const override;
    QString languageCode() const override;
    std::optional<qint64> volumeAvailableCapacity(const QString &path) const override;
    bool isTranslated() const override;

private:
    SimMacOS &m_mac;
};

} // namespace qv
