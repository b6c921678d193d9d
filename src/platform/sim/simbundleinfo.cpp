#include "platform/sim/simbundleinfo.h"

#include "platform/sim/simmacos.h"

namespace qv {

SimBundleInfo::SimBundleInfo(SimMacOS &mac)
    : m_mac(mac)
{
}

std::optional<QString> SimBundleInfo::mainBundleValue(const QString &key) const
{
    const SimKnobs knobs = m_mac.knobs();
    const auto found = knobs.mainBundle.constFind(key);
    return found == knobs.mainBundle.constEnd() ? std::nullopt : std::optional(*found);
}

std::optional<QString> SimBundleInfo::shortVersionOfBundle(const QString &bundlePath) const
{
    return m_mac.installedBundleVersion(bundlePath);
}

std::optional<QString> SimBundleInfo::mainBundlePath() const
{
    return m_mac.knobs().mainBundlePath;
}

} // namespace qv
