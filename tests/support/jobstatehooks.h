#pragma once

#include "pipeline/bounceorchestrator.h"
#include "pipeline/orchestratorsubscriber.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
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

    // A job held at a state on the orchestrator's worker until released, so
    // that a test can look at the screens mid-batch. Going releases it.
    class HeldJob {
    public:
        ~HeldJob() { release(); }
        bool isHeld() const { return m_gate->held; }
        void release() { m_gate->released = true; }

    private:
        friend class JobStateHooks;
        struct Gate {
            std::atomic<bool> held = false;
            std::atomic<bool> released = false;
        };
        std::shared_ptr<Gate> m_gate = std::make_shared<Gate>();
    };

    // Only for a worker other than the test's own thread.
    std::unique_ptr<HeldJob> hold(OrchestratorState state, const QString &stemName)
    {
        auto job = std::make_unique<HeldJob>();
        add(state, stemName, [gate = job->m_gate] {
            gate->held = true;
            while (!gate->released) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        return job;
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
