#include "automation/logicversiondetector.h"

#include "automation/logicpro.h"
#include "platform/bundleinfo.h"
#include "platform/workspace.h"

namespace qv {

LogicVersionDetector::LogicVersionDetector(Workspace &workspace, BundleInfo &bundles)
    : m_workspace(workspace)
    , m_bundles(bundles)
{
}

std::optional<QString> LogicVersionDetector::logicVersion()
{
    std::lock_guard lock(m_mutex);
    if (!m_cachedVersion) {
        m_cachedVersion = m_bundles.shortVersionOfBundle(LogicPro::bundlePath);
    }
    return m_cachedVersion;
}

bool LogicVersionDetector::isLogicRunning() const
{
    return m_workspace.firstApplication(LogicPro::bundleIdentifier).has_value();
}

} // namespace qv
