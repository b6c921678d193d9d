#pragma once

#include "platform/sim/simlogicpro.h"
#include "platform/sim/simmacos.h"
#include "platform/virtualclock.h"

namespace qv::test {

// A simulated macOS on virtual time with Logic Pro installed; Logic runs with
// its project open unless the test says otherwise.
struct SimWorld {
    explicit SimWorld(SimProject project = SimProject::demo(), bool launchLogic = true)
        : logic(mac, std::move(project))
    {
        if (launchLogic) {
            logic.launch();
        }
    }

    ProcessId logicPid() const { return logic.pid().value_or(0); }
    SimNode &node(quint64 id) { return *mac.tree().find(id); }

    VirtualClock clock;
    SimMacOS mac{clock};
    SimLogicPro logic;
};

} // namespace qv::test
