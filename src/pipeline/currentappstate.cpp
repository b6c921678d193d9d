#include "pipeline/currentappstate.h"

namespace qv {

void CurrentAppState::publish(Session currentSession, QString logicProjectName)
{
    AppStateSnapshot snapshot(std::move(currentSession), std::move(logicProjectName));
    std::lock_guard lock(m_mutex);
    m_snapshot = std::move(snapshot);
}

AppStateSnapshot CurrentAppState::snapshot() const
{
    std::lock_guard lock(m_mutex);
    return m_snapshot;
}

} // namespace qv
