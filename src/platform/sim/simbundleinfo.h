#pragma once

#include "platform/bundleinfo.h"

namespace qv {

class SimMacOS;

// Quaverlay's information list and the bundles installed on the simulated macOS.
class SimBundleInfo : public BundleInfo {
public:
    explicit SimBundleInfo(SimMacOS &mac);

    std::optional<QString> mainBundleValue(const QString &key) const override;
    std::optional<QString> shortVersionOfBundle(const QString &bundlePath) const override;
    std::optional<QString> mainBundlePath() const override;

private:
    SimMacOS &m_mac;
};

} // namespace qv
