#pragma once

#include "platform/executor.h"

namespace qv {

// Runs each task at once on the posting thread; the executor of tests.
class InlineExecutor : public Executor {
public:
    void post(std::function<void()> task) override { task(); }
    bool runsOnCurrentThread() const override { return true; }
};

} // namespace qv
