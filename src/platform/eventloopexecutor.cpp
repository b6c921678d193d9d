#include "platform/eventloopexecutor.h"

#include <QThread>

namespace qv {

EventLoopExecutor::EventLoopExecutor(QObject &context)
    : m_context(&context)
{
}

void EventLoopExecutor::post(std::function<void()> task)
{
    // Queued even from the object's own thread, so a task never runs inside
    // the caller's stack.
    QMetaObject::invokeMethod(m_context.data(), std::move(task), Qt::QueuedConnection);
}

bool EventLoopExecutor::runsOnCurrentThread() const
{
    return m_context && m_context->thread() == QThread::currentThread();
}

} // namespace qv
