#pragma once

#include "support/jobstatehooks.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace qv::test {

// Holds the orchestrator's worker once a state of a stem's job is entered,
// until released; let go at the latest when this object goes, so the worker
// can always end.
class WorkerHold {
public:
    WorkerHold(JobStateHooks &hooks, OrchestratorState state, const QString &stemName)
    {
        hooks.add(state, stemName, [flags = m_flags] {
            flags->held = true;
            while (!flags->released) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~WorkerHold() { release(); }

    WorkerHold(const WorkerHold &) = delete;
    WorkerHold &operator=(const WorkerHold &) = delete;

    // Whether the worker got there in time, the event loop running meanwhile.
    bool waitUntilHeld(int timeoutMs = 10000)
    {
        return QTest::qWaitFor([this] { return m_flags->held.load(); }, timeoutMs);
    }
    void release() { m_flags->released = true; }

private:
    struct Flags {
        std::atomic<bool> held = false;
        std::atomic<bool> released = false;
    };
    std::shared_ptr<Flags> m_flags = std::make_shared<Flags>();
};

} // namespace qv::test
