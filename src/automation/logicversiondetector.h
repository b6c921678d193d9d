#pragma once

#include <QString>

#include <mutex>
#include <optional>

namespace qv {

class BundleInfo;
class Workspace;

// Which Logic Pro is installed (read once, then kept for the life of the
// process) and whether it runs now. One detector serves the whole process.
class LogicVersionDetector {
public:
    LogicVersionDetector(Workspace &workspace, BundleInfo &bundles);

    // The short version of "/Applications/Logic Pro.app"; absent when it
    // cannot be read, and then read again at the next call.
    std::optional<QString> logicVersion();
    bool isLogicRunning() const;

private:
    Workspace &m_workspace;
    BundleInfo &m_bundles;
    std::mutex m_mutex;
    std::optional<QString> m_cachedVersion;
};

} // namespace qv
