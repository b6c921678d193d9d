#pragma once

#include "platform/executor.h"

#include <QObject>
#include <QPointer>

namespace qv {

// Runs tasks on a QObject's thread through its event loop, in the order they
// were posted: the GUI executor. Tasks posted after the object has gone are
// dropped.
class EventLoopExecutor : public Executor {
public:
    explicit EventLoopExecutor(QObject &context);
    void post(std::function<void()> task) override;
    bool runsOnCurrentThread() const override;

private:
    QPointer<QObject> m_context;
};

} // namespace qv
