#pragma once

#include "platform/sim/simlogicpro.h"
#include "platform/sim/simmacos.h"

namespace qv::bench {

// Makes the simulated Logic Pro answer at once and write each file in one
// go, so that what a batch costs is Quaverlay's own work.
inline void makeInstant(SimMacOS &mac, SimLogicPro &logic)
{
    mac.configure([](SimKnobs &knobs) { knobs.scriptLatency = {}; });
    mac.configureApplication(*logic.pid(), [](SimApplication &application) {
        application.axLatency = {};
        application.activationDelay = {};
    });
    logic.configure([](SimLogicKnobs &knobs) {
        knobs.trackList.checkBoxDelay = {};
        knobs.trackList.scrollToTopDuration = {};
        knobs.bounce.dialogDelay = {};
        knobs.bounce.panelDelay = {};
        knobs.bounce.renderDelay = {};
        knobs.bounce.renderChunks = 1;
    });
}

} // namespace qv::bench
