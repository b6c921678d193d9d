#pragma once

#include "pipeline/bounceorchestrator.h"
#include "pipeline/orchestratorsubscriber.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace qv::test {

// Runs an action once, on the orchestrator's worker, when a state is entered
// during the job of the named stem: to turn a knob, press a button or take a
// picture while a job is held at that state. Hooks are added before a run.
class JobStateHooks : public OrchestratorSubscriber {
public:
    explicit JobStateHooks(const BounceOrchestrator &orchestrator)
        : m_orchestrator(orchestrator)
    {
    }

    // Made and subscribed to the orchestrator; lives as long as the pointer.
    static std::shared_ptr<JobStateHooks> on(BounceOrchestrator &orchestrator)
    {
        auto hooks = std::make_shared<JobStateHooks>(orchestrator);
        orchestrator.subscribe(hooks);
        return hooks;
    }

    void add(OrchestratorState state, const QString &stemName, std::function<void()> action)
    {
        m_hooks.push_back({state, stemName, std::move(action)});
    }

    void stateChanged(OrchestratorState state) override
    {
        const std::optional<BounceJob> job = m_orchestrator.snapshot().currentJob;
        for (auto hook = m_hooks.begin(); hook != m_hooks.end(); ++hook) {
            if (hook->state == state && job && job->stemGroup.name == hook->stemName) {
                const std::function<void()> action = std::move(hook->action);
                m_hooks.erase(hook);
                action();
                return;
            }
        }
    }

private:
    struct Hook {
        OrchestratorState state;
        QString stemName;
        std::function<void()> action;
    };

    const BounceOrchestrator &m_orchestrator;
    std::vector<Hook> m_hooks;
};

} // namespace qv::test
