#include "platform/sim/simlogicscripts.h"

#include "platform/sim/simlogicpro.h"

namespace qv {

SimLogicScripts::SimLogicScripts(SimLogicPro &logic)
    : m_logic(logic)
{
    m_scripts.insert(QStringLiteral("tell application \"Logic Pro\"\n    return name\nend tell"),
                     [] { return ScriptRun::succeeded(SimLogicPro::kName); });
    m_scripts.insert(QStringLiteral("tell application \"Logic Pro\"\n    return playing of front document\nend tell"), [this] {
        if (!m_logic.isProjectOpen()) {
            return ScriptRun::failed(kNoSuchObject, QStringLiteral("Logic Pro got an error: Can’t get front document."));
        }
        return ScriptRun::succeeded(m_logic.knobs().playing ? QStringLiteral("true") : QStringLiteral("false"));
    });
    m_scripts.insert(QStringLiteral("tell application \"Logic Pro\"\n"
                                    "    if (count of documents) > 0 then\n"
                                    "        return name of document 1\n"
                                    "    else\n"
                                    "        return \"\"\n"
                                    "    end if\n"
                                    "end tell"),
                     [this] { return ScriptRun::succeeded(m_logic.isProjectOpen() ? m_logic.project().name : QString()); });
}

std::optional<ScriptRun> SimLogicScripts::run(const SimScript &script)
{
    const auto found = m_scripts.constFind(script.source());
    if (found == m_scripts.constEnd()) {
        return std::nullopt;
    }
    return (*found)();
}

} // namespace qv
