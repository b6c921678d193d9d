#pragma once

#include "automation/applescriptresult.h"

#include <future>
#include <stop_token>

namespace qv {

class Clock;
class Executor;
class ScriptRunner;
class Workspace;

// Runs scripts one at a time, in the order they were submitted, on its own
// queue (a strand in the application, inline in tests). It builds no script of
// its own: callers pass complete source. Nothing is retried or logged here,
// except by the focus wrapper.
class AppleScriptBridge {
public:
    AppleScriptBridge(ScriptRunner &runner, Executor &queue, Workspace &workspace, Clock &clock);

    // Queues the script; the future holds its result once it has run.
    std::future<AppleScriptResult> submit(const QString &source);
    // Queues the script and waits for it, however long it takes (there is no
    // time-out, and a caller's stop request does not reach it).
    AppleScriptResult execute(const QString &source);
    // Brings Logic Pro to the front (waiting up to 2 s for it), runs the script,
    // and on success brings Quaverlay back. A stop request only shortens the
    // waits for Logic; the script runs in any case.
    AppleScriptResult runWithLogicFocused(const QString &source, std::stop_token stop = {});

private:
    AppleScriptResult run(const QString &source);
    bool isLogicFrontmost() const;

    ScriptRunner &m_runner;
    Executor &m_queue;
    Workspace &m_workspace;
    Clock &m_clock;
};

} // namespace qv
