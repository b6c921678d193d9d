#include "platform/sim/simscriptrunner.h"

#include "platform/sim/simmacos.h"

namespace qv {

namespace {
const QString kSystemEvents = QStringLiteral("System Events");
}

SimScriptRunner::SimScriptRunner(SimMacOS &mac)
    : m_mac(mac)
{
}

ScriptRun SimScriptRunner::run(const QString &source)
{
    Clock::Duration latency{};
    {
        const auto guard = m_mac.lock();
        ++m_mac.m_counters.scriptsRun;
        latency = m_mac.m_knobs.scriptLatency;
    }
    m_mac.clock().sleepFor(latency);
    const auto guard = m_mac.lock();
    return runLocked(source);
}

ScriptRun SimScriptRunner::runLocked(const QString &source)
{
    // An empty script compiles and does nothing.
    if (source.trimmed().isEmpty()) {
        return ScriptRun::succeeded(std::nullopt);
    }
    const SimScript script(source);
    if (!script.target()) {
        return ScriptRun::failed(kSyntaxError, QStringLiteral("Expected “tell application” at the start of the script."));
    }
    const QString &target = *script.target();
    const SimKnobs &knobs = m_mac.m_knobs;
    if (const auto refusal = knobs.automationRefusals.constFind(target); refusal != knobs.automationRefusals.constEnd()) {
        return ScriptRun::failed(refusal->number, refusal->message);
    }
    if (target == kSystemEvents) {
        if (knobs.guiScriptingRefusal && script.drivesProcess()) {
            return ScriptRun::failed(knobs.guiScriptingRefusal->number, knobs.guiScriptingRefusal->message);
        }
    } else {
        const bool running = std::any_of(m_mac.m_applications.begin(), m_mac.m_applications.end(),
                                         [&](const SimApplication &application) { return application.info.name == target; });
        if (!running) {
            return ScriptRun::failed(kApplicationNotRunning, QStringLiteral("Application isn’t running."));
        }
    }
    // A handler may add or remove handlers; ask the ones present now.
    const auto handlers = m_mac.m_scriptHandlers;
    for (const auto &handler : handlers) {
        if (auto outcome = handler->run(script)) {
            return *outcome;
        }
    }
    return ScriptRun::failed(kSyntaxError, QStringLiteral("The simulated %1 does not understand this script.").arg(target));
}

} // namespace qv
