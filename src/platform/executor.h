#pragma once

#include <functional>
#include <future>
#include <type_traits>

namespace qv {

// Where a piece of work runs: the GUI thread, the automation strand, or inline.
class Executor {
public:
    virtual ~Executor() = default;
    virtual void post(std::function<void()> task) = 0;
    // True when a task posted now would run on the calling thread, so waiting
    // for it there would deadlock.
    virtual bool runsOnCurrentThread() const = 0;
};

// Runs the function on the executor and waits for its result.
template <typename Function>
auto runOn(Executor &executor, Function function) -> std::invoke_result_t<Function>
{
    if (executor.runsOnCurrentThread()) {
        return function();
    }
    using Result = std::invoke_result_t<Function>;
    std::packaged_task<Result()> task(std::move(function));
    auto future = task.get_future();
    executor.post([&task] { task(); });
    return future.get();
}

} // namespace qv
