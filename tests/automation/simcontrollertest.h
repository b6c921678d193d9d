#pragma once

#include "automation/accessibilitycontroller.h"
#include "simtreebuilder.h"

#include <gtest/gtest.h>

namespace qv::test {

// An accessibility controller on a simulated macOS with Logic running the demo project.
class SimControllerTest : public ::testing::Test {
protected:
    SimWorld world;
    SimTreeBuilder build{world};
    AccessibilityController controller{world.mac.accessibility(), world.mac.workspace(), world.mac.eventPoster(),
                                       world.mac.fileEvents(), world.clock};
};

} // namespace qv::test
