#pragma once

#include "pipeline/appstatesnapshot.h"

#include <mutex>

namespace qv {

// The application state as the bounce pipeline sees it. The application state
// publishes its current session and Logic project name here once it has
// created the orchestrator, and again at every change; the orchestrator takes
// a snapshot at each use, from its own thread.
class CurrentAppState {
public:
    // The user default holding the chosen output folder's path: the application
    // state stores and restores it, the orchestrator logs it.
    static QString outputFolderPathKey() { return QStringLiteral("outputFolderPath"); }

    void publish(Session currentSession, QString logicProjectName);
    // Unregistered (all defaults) until the first publish.
    AppStateSnapshot snapshot() const;

private:
    mutable std::mutex m_mutex;
    AppStateSnapshot m_snapshot;
};

} // namespace qv
