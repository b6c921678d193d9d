#pragma once

#include "platform/workspace.h"

namespace qv {

class SimMacOS;

// The workspace port of the simulated macOS. Activation takes each
// application's activation delay on the clock; a later activation overrides
// an earlier one still under way.
class SimWorkspace : public Workspace {
public:
    explicit SimWorkspace(SimMacOS &mac);

    QList<RunningApplication> runningApplications() const override;
    bool activate(ProcessId pid, unsigned options) override;
    std::optional<RunningApplication> frontmostApplication() const override;
    RunningApplication currentApplication() const override;
    bool openUrl(const QUrl &url) override;
    void revealFile(const QString &path) override;

    QList<QUrl> openedUrls() const;
    QStringList revealedFiles() const;

private:
    SimMacOS &m_mac;
    QList<QUrl> m_openedUrls;
    QStringList m_revealedFiles;
};

} // namespace qv
