#pragma once

#include "onboarding/onboardingcoordinator.h"
#include "support/holdingexecutor.h"
#include "platform/eventloopexecutor.h"
#include "platform/memorykeyvaluestore.h"
#include "screenprinter.h"
#include "support/logcapture.h"
#include "support/recordingsystemlog.h"
#include "support/simworld.h"
#include "support/waituntil.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qv::test {

// A coordinator over the simulated macOS, with in-memory defaults, a recording
// system log, the application log captured and the automation run inline unless held.
class CoordinatorFixture : public testing::Test {
protected:
    std::unique_ptr<OnboardingCoordinator> makeCoordinator()
    {
        return std::make_unique<OnboardingCoordinator>(defaults, systemLog, automation, gui);
    }

    AccessibilityProbe probe() { return AccessibilityProbe(world.mac.workspace(), world.mac.accessibility()); }

    void setTrusted(bool trusted)
    {
        world.mac.configure([trusted](SimKnobs &knobs) { knobs.trusted = trusted; });
    }


    SimWorld world;
    MemoryKeyValueStore defaults;
    RecordingSystemLog systemLog;
    HoldingExecutor automation;
    QObject guiContext;
    EventLoopExecutor gui{guiContext};
    LogCapture logCapture{&world.clock};
    std::unique_ptr<OnboardingCoordinator> coordinator = makeCoordinator();
};

} // namespace qv::test
