#include "platform/strandexecutor.h"

namespace qv {

StrandExecutor::StrandExecutor()
    : m_thread([this] { run(); })
{
}

StrandExecutor::~StrandExecutor()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void StrandExecutor::post(std::function<void()> task)
{
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

bool StrandExecutor::runsOnCurrentThread() const
{
    return std::this_thread::get_id() == m_thread.get_id();
}

void StrandExecutor::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
        if (m_tasks.empty()) {
            return;
        }
        auto task = std::move(m_tasks.front());
        m_tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

} // namespace qv
