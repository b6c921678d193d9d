#pragma once

#include <QString>

#include <optional>

namespace qv {

class Accessibility;
class Workspace;

// Whether Logic Pro has a project open, for the onboarding: the name from the
// first of Logic's window titles that is neither empty nor "Logic Pro", cut
// at its first " - ". Looser than TrackListReader, which needs the
// "… - Tracks" window: any of the project's windows names it. Every read is
// logged. Blocks on accessibility requests: runs on the automation strand.
class ProjectNameDetector {
public:
    ProjectNameDetector(Workspace &workspace, Accessibility &accessibility);

    // Absent when Logic does not run, its windows cannot be read, or no title names a project.
    std::optional<QString> detectProjectName() const;

private:
    Workspace &m_workspace;
    Accessibility &m_accessibility;
};

} // namespace qv
