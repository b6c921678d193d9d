#include "platform/sim/simworkspace.h"

#include "platform/sim/simmacos.h"

namespace qv {

SimWorkspace::SimWorkspace(SimMacOS &mac)
    : m_mac(mac)
{
}

QList<RunningApplication> SimWorkspace::runningApplications() const
{
    const auto guard = m_mac.lock();
    QList<RunningApplication> result;
    for (const SimApplication &application : m_mac.m_applications) {
        result.append(application.info);
    }
    return result;
}

bool SimWorkspace::activate(ProcessId pid, unsigned /*options*/)
{
    const auto guard = m_mac.lock();
    const SimApplication *application = m_mac.application(pid);
    if (!application) {
        return false;
    }
    const quint64 generation = ++m_mac.m_activationGeneration;
    if (!application->comesToFront) {
        return true;
    }
    const auto comeToFront = [this, pid, generation] {
        if (m_mac.m_activationGeneration == generation && m_mac.application(pid)) {
            m_mac.m_frontmost = pid;
        }
    };
    if (application->activationDelay <= Clock::Duration::zero()) {
        comeToFront();
    } else {
        m_mac.after(application->activationDelay, comeToFront);
    }
    return true;
}

std::optional<RunningApplication> SimWorkspace::frontmostApplication() const
{
    const auto guard = m_mac.lock();
    const SimApplication *application = m_mac.application(m_mac.m_frontmost);
    return application ? std::optional(application->info) : std::nullopt;
}

RunningApplication SimWorkspace::currentApplication() const
{
    const auto guard = m_mac.lock();
    const SimApplication *application = m_mac.application(m_mac.m_currentPid);
    return application ? application->info : RunningApplication{};
}

bool SimWorkspace::openUrl(const QUrl &url)
{
    const auto guard = m_mac.lock();
    m_openedUrls.append(url);
    return url.isValid();
}

void SimWorkspace::revealFile(const QString &path)
{
    const auto guard = m_mac.lock();
    m_revealedFiles.append(path);
}

QList<QUrl> SimWorkspace::openedUrls() const
{
    const auto guard = m_mac.lock();
    return m_openedUrls;
}

QStringList SimWorkspace::revealedFiles() const
{
    const auto guard = m_mac.lock();
    return m_revealedFiles;
}

} // namespace qv
