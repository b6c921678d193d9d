#pragma once

#include "platform/executor.h"

#include <QObject>
#include <QPointer>

#include <stop_token>
#include <type_traits>
#include <utility>

namespace qv {

// Runs work on an executor, then hands its result to `then` on the GUI
// executor, but only while the guard object lives and no stop was asked for:
// a window closed or a service stopped while the work ran is not called back,
// and work still queued after a stop does not start.
template <typename Work, typename Then>
void runThenResume(Executor &executor, Executor &gui, const QObject *guard, std::stop_token stop, Work work, Then then)
{
    executor.post([&gui, guard = QPointer<const QObject>(guard), stop, work = std::move(work),
                   then = std::move(then)]() mutable {
        if (stop.stop_requested()) {
            return;
        }
        auto resume = [guard, stop](auto continuation) {
            return [guard, stop, continuation = std::move(continuation)]() mutable {
                if (guard && !stop.stop_requested()) {
                    continuation();
                }
            };
        };
        if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
            work();
            gui.post(resume(std::move(then)));
        } else {
            gui.post(resume([then = std::move(then), result = work()]() mutable { then(std::move(result)); }));
        }
    });
}

// The same without a stop: the guard alone decides.
template <typename Work, typename Then>
void runThenResume(Executor &executor, Executor &gui, const QObject *guard, Work work, Then then)
{
    runThenResume(executor, gui, guard, std::stop_token(), std::move(work), std::move(then));
}

} // namespace qv
