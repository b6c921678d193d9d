#include "automation/applescriptbridge.h"

#include "automation/debuglog.h"
#include "automation/logicpro.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/scriptrunner.h"
#include "platform/workspace.h"

#include <memory>

namespace qv {

namespace {

using namespace std::chrono_literals;

constexpr auto kFocusPollInterval = 100ms;
constexpr int kFocusPolls = 20;

} // namespace

AppleScriptBridge::AppleScriptBridge(ScriptRunner &runner, Executor &queue, Workspace &workspace, Clock &clock)
    : m_runner(runner)
    , m_queue(queue)
    , m_workspace(workspace)
    , m_clock(clock)
{
}

AppleScriptResult AppleScriptBridge::run(const QString &source)
{
    const ScriptRun outcome = m_runner.run(source);
    switch (outcome.status) {
    case ScriptRun::Status::Invalid:
        return AppleScriptResult::failure(AppleScriptError::invalidScript());
    case ScriptRun::Status::Failed:
        return AppleScriptResult::failure(AppleScriptError::executionFailed(
            outcome.errorNumber.value_or(-1), outcome.errorMessage.value_or(QStringLiteral("Unknown error"))));
    case ScriptRun::Status::Succeeded:
        break;
    }
    return AppleScriptResult::success(outcome.text.value_or(QString()));
}

std::future<AppleScriptResult> AppleScriptBridge::submit(const QString &source)
{
    auto task = std::make_shared<std::packaged_task<AppleScriptResult()>>([this, source] { return run(source); });
    auto result = task->get_future();
    m_queue.post([task] { (*task)(); });
    return result;
}

AppleScriptResult AppleScriptBridge::execute(const QString &source)
{
    // A script sent from the queue itself cannot wait behind its own caller.
    if (m_queue.runsOnCurrentThread()) {
        return run(source);
    }
    return submit(source).get();
}

bool AppleScriptBridge::isLogicFrontmost() const
{
    const auto front = m_workspace.frontmostApplication();
    return front && front->bundleIdentifier == LogicPro::bundleIdentifier;
}

AppleScriptResult AppleScriptBridge::runWithLogicFocused(const QString &source, std::stop_token stop)
{
    const auto logic = m_workspace.firstApplication(LogicPro::bundleIdentifier);
    if (!logic) {
        log(QStringLiteral("[Focus] Logic Pro not found in running applications"));
    } else {
        m_workspace.activate(logic->pid, Workspace::ActivateIgnoringOtherApps);
        for (int misses = 0; misses < kFocusPolls; ++misses) {
            // A stopped wait is no failure: the poll goes on.
            m_clock.sleepFor(kFocusPollInterval, stop);
            if (isLogicFrontmost()) {
                log(QStringLiteral("[Focus] Logic frontmost after %1 ms").arg(misses * 100));
                break;
            }
        }
        if (!isLogicFrontmost()) {
            log(QStringLiteral("[Focus] WARNING — Logic never became frontmost (2 s timeout)"));
        }
    }
    AppleScriptResult result = execute(source);
    if (result.ok()) {
        m_workspace.activate(m_workspace.currentApplication().pid, Workspace::ActivateIgnoringOtherApps);
    }
    return result;
}

} // namespace qv
