#pragma once

#include "platform/sim/simscripthandler.h"

#include <QHash>

#include <functional>

namespace qv {

class SimLogicPro;

// The scripts Quaverlay sends to Logic Pro itself, matched by their exact
// text: its name, whether it plays, the name of its open document.
class SimLogicScripts : public SimScriptHandler {
public:
    explicit SimLogicScripts(SimLogicPro &logic);

    std::optional<ScriptRun> run(const SimScript &script) override;

private:
    SimLogicPro &m_logic;
    QHash<QString, std::function<ScriptRun()>> m_scripts;
};

} // namespace qv
