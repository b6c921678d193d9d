#include "platform/threadaffinity.h"

#include "platform/executor.h"

#include <QThread>
#include <QtGlobal>

#include <atomic>

namespace qv::affinity {

namespace {

void abortWithName(const char *where)
{
    qFatal("Called on the wrong thread: %s", where);
}

std::atomic<FailureHandler> g_handler{&abortWithName};

} // namespace

FailureHandler setFailureHandler(FailureHandler handler)
{
    return g_handler.exchange(handler != nullptr ? handler : &abortWithName);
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
