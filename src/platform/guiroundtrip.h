#pragma once

#include "platform/executor.h"

#include <QObject>
#include <QPointer>

#include <stop_token>
#include <type_traits>
#include <utility>

namespace qv {

// The only roads back to the GUI thread. What comes back runs there only while
// its guard object lives, and is dropped once the guard has gone: an object
// destroyed with work of its still on the way is never called back.
//
// The guard is checked on the GUI thread, where such objects are destroyed. A
// raw guard is taken as a weak pointer when the call is made, so it must live
// then; a thread that cannot know that passes a QPointer made on the object's
// own thread while it surely lived.

// Posts the task to the GUI executor; it runs only while the guard lives and
// no stop was asked for.
template <typename Task>
void postGuarded(Executor &gui, QPointer<const QObject> guard, std::stop_token stop, Task task)
{
    gui.post([guard = std::move(guard), stop = std::move(stop), task = std::move(task)]() mutable {
        if (guard && !stop.stop_requested()) {
            task();
        }
    });
}

// The same without a stop: the guard alone decides.
template <typename Task>
void postGuarded(Executor &gui, QPointer<const QObject> guard, Task task)
{
    postGuarded(gui, std::move(guard), std::stop_token(), std::move(task));
}

// Runs the task at once when called on the GUI thread, so that what it
// changes shows before the caller goes on; from any other thread, posts it
// guarded.
template <typename Task>
void runHereOrPostGuarded(Executor &gui, const QObject *guard, Task task)
{
    if (gui.runsOnCurrentThread()) {
        task();
    } else {
        postGuarded(gui, guard, std::move(task));
    }
}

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
        if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
            work();
            postGuarded(gui, guard, stop, std::move(then));
        } else {
            postGuarded(gui, guard, stop,
                        [then = std::move(then), result = work()]() mutable { then(std::move(result)); });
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
