#pragma once

#include "platform/executor.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace qv {

// One worker thread that runs its tasks one at a time, first in first out.
// Tasks still queued at destruction run before the thread ends.
class StrandExecutor : public Executor {
public:
    StrandExecutor();
    ~StrandExecutor() override;

    StrandExecutor(const StrandExecutor &) = delete;
    StrandExecutor &operator=(const StrandExecutor &) = delete;

    void post(std::function<void()> task) override;
    bool runsOnCurrentThread() const override;

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace qv
