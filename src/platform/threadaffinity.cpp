#include "platform/threadaffinity.h"

#include "platform/executor.h"

#include <QThread>
#include <QtGlobal>

#include <atomic>

namespace qv::affinity {

namespace {

std::atomic<FailureHandler> g_handler{&stopProgram};

} // namespace

void stopProgram(const char *where)
{
    qFatal("Called on the wrong thread: %s", where);
}

void logAndContinue(const char *where)
{
    qCritical("Called on the wrong thread: %s", where);
}

FailureHandler setFailureHandler(FailureHandler handler)
{
    return g_handler.exchange(handler != nullptr ? handler : &stopProgram);
}

void checkObjectThread(const QObject &object, const char *where)
{
    if (object.thread() != QThread::currentThread()) {
        g_handler.load()(where);
    }
}

void checkExecutor(const Executor &executor, const char *where)
{
    if (!executor.runsOnCurrentThread()) {
        g_handler.load()(where);
    }
}

} // namespace qv::affinity
