#pragma once

#include "platform/executor.h"

#include <deque>

namespace qv::test {

// Runs tasks inline, or while held keeps them until the test releases them:
// an automation strand whose work a test can catch in flight.
class HoldingExecutor : public Executor {
public:
    void post(std::function<void()> task) override
    {
        if (m_holding) {
            m_held.push_back(std::move(task));
        } else {
            task();
        }
    }
    bool runsOnCurrentThread() const override { return !m_holding; }

    void hold() { m_holding = true; }
    std::size_t heldCount() const { return m_held.size(); }
    // Runs the oldest held task, going on holding.
    void runNext()
    {
        auto task = std::move(m_held.front());
        m_held.pop_front();
        task();
    }
    // Runs the held tasks in order and stops holding.
    void release()
    {
        m_holding = false;
        while (!m_held.empty()) {
            auto task = std::move(m_held.front());
            m_held.pop_front();
            task();
        }
    }

private:
    bool m_holding = false;
    std::deque<std::function<void()>> m_held;
};

} // namespace qv::test
