#pragma once

#include "platform/executor.h"

#include <QCoreApplication>
#include <QPointer>

#include <type_traits>

namespace qv {

// Runs the work on the automation executor and then the step on the GUI thread,
// with the work's result, unless the guard has gone by then. The step goes
// through the application object, which outlives every window, so a window
// closed while the work runs is simply not called back.
template <typename Work, typename Step>
void runAutomationRound(Executor &automation, const QObject *guard, Work work, Step step)
{
    automation.post([work = std::move(work), step = std::move(step), guard = QPointer<const QObject>(guard)]() mutable {
        auto apply = [&](auto... result) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [step = std::move(step), guard, result...]() mutable {
                    if (guard) {
                        step(result...);
                    }
                },
                Qt::QueuedConnection);
        };
        if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
            work();
            apply();
        } else {
            apply(work());
        }
    });
}

} // namespace qv
