#pragma once

#include "pipeline/orchestratorsubscriber.h"

#include <QList>

#include <mutex>

namespace qv::test {

// A subscriber that keeps the states it was sent, in order: the channel a
// test reads the orchestrator's phases from.
class StateRecorder : public OrchestratorSubscriber {
public:
    void stateChanged(OrchestratorState state) override
    {
        std::lock_guard lock(m_mutex);
        m_states.append(state);
    }

    QList<OrchestratorState> states() const
    {
        std::lock_guard lock(m_mutex);
        return m_states;
    }

private:
    mutable std::mutex m_mutex;
    QList<OrchestratorState> m_states;
};

} // namespace qv::test
