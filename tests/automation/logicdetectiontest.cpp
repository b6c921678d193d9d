#include "automation/accessibilitycontroller.h"
#include "automation/automationpermission.h"
#include "automation/logicversiondetector.h"
#include "support/logcapture.h"
#include "support/simworld.h"

#include <gtest/gtest.h>

using qv::AXError;

TEST(LogicVersionDetector, KeepsTheFirstVersionReadAndRetriesAMissingOne)
{
    qv::test::SimWorld world;
    qv::LogicVersionDetector detector(world.mac.workspace(), world.mac.bundleInfo());
    EXPECT_EQ(detector.logicVersion(), QStringLiteral("11.1.2"));
    world.mac.installBundle(QStringLiteral("/Applications/Logic Pro.app"), QStringLiteral("12.0"));
    EXPECT_EQ(detector.logicVersion(), QStringLiteral("11.1.2")) << "an update shows after a restart only";

    qv::LogicVersionDetector fresh(world.mac.workspace(), world.mac.bundleInfo());
    world.mac.removeBundle(QStringLiteral("/Applications/Logic Pro.app"));
    world.mac.installBundle(QStringLiteral("/Applications/Music/Logic Pro.app"), QStringLiteral("12.0"));
    EXPECT_FALSE(fresh.logicVersion()) << "only the standard path counts";
    EXPECT_TRUE(fresh.isLogicRunning());
    world.mac.installBundle(QStringLiteral("/Applications/Logic Pro.app"), QStringLiteral("12.0"));
    EXPECT_EQ(fresh.logicVersion(), QStringLiteral("12.0"));
}

TEST(LogicVersionDetector, TellsWhetherLogicRuns)
{
    qv::test::SimWorld world;
    qv::LogicVersionDetector detector(world.mac.workspace(), world.mac.bundleInfo());
    EXPECT_TRUE(detector.isLogicRunning());
    world.logic.quit();
    EXPECT_FALSE(detector.isLogicRunning());
}

TEST(AccessibilityProbe, AnswersWithTheCodeOfOneRead)
{
    qv::test::SimWorld world;
    qv::AccessibilityController controller(world.mac.accessibility(), world.mac.workspace(), world.mac.eventPoster(),
                                           world.mac.fileEvents(), world.clock);
    EXPECT_EQ(controller.checkAccessibilityPermission(), AXError::Success);

    world.mac.configure([](qv::SimKnobs &k) { k.trusted = false; });
    EXPECT_EQ(controller.checkAccessibilityPermission(), AXError::APIDisabled);

    world.mac.configure([](qv::SimKnobs &k) { k.trusted = true; });
    world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.axLatency = std::chrono::seconds(7); });
    EXPECT_EQ(controller.checkAccessibilityPermission(), AXError::CannotComplete) << "a hung Logic";

    // Without Logic the Finder answers.
    world.logic.quit();
    world.mac.resetCounters();
    EXPECT_EQ(controller.checkAccessibilityPermission(), AXError::Success);
    EXPECT_EQ(world.mac.counters().accessibilityCalls, 1u);

    // With neither, a refusal without asking.
    world.mac.quit(world.mac.finderPid());
    world.mac.resetCounters();
    EXPECT_EQ(controller.checkAccessibilityPermission(), AXError::APIDisabled);
    EXPECT_EQ(world.mac.counters().accessibilityCalls, 0u);
}

TEST(AutomationPermission, LogsBothOutcomes)
{
    qv::test::SimWorld world;
    qv::test::LogCapture logs(&world.clock);
    qv::requestAutomationPermission(world.mac.scriptRunner());
    EXPECT_EQ(logs.messages(), (QStringList{
                                   QStringLiteral("[AutomationPermission] === requestAutomationPermission called ==="),
                                   QStringLiteral("[AutomationPermission] firing Logic Pro Apple Event"),
                                   QStringLiteral("[AutomationPermission] Logic Pro result: 'Logic Pro'"),
                                   QStringLiteral("[AutomationPermission] firing System Events Apple Event"),
                                   QStringLiteral("[AutomationPermission] System Events result: 'Finder'"),
                                   QStringLiteral("[AutomationPermission] === requestAutomationPermission complete ==="),
                               }));
}

TEST(AutomationPermission, LogsBothRefusalsAndCarriesOn)
{
    qv::test::SimWorld world;
    world.mac.configure([](qv::SimKnobs &k) {
        k.automationRefusals.insert(QStringLiteral("Logic Pro"), {-1743, QStringLiteral("Not authorized to send Apple events to Logic Pro.")});
        k.automationRefusals.insert(QStringLiteral("System Events"), {-1743, QStringLiteral("Not authorized to send Apple events to System Events.")});
    });
    qv::test::LogCapture logs(&world.clock);
    qv::requestAutomationPermission(world.mac.scriptRunner());
    EXPECT_EQ(logs.messages(),
              (QStringList{
                  QStringLiteral("[AutomationPermission] === requestAutomationPermission called ==="),
                  QStringLiteral("[AutomationPermission] firing Logic Pro Apple Event"),
                  QStringLiteral("[AutomationPermission] Logic Pro error: {NSAppleScriptErrorMessage = \"Not authorized to "
                                 "send Apple events to Logic Pro.\"; NSAppleScriptErrorNumber = -1743;}"),
                  QStringLiteral("[AutomationPermission] firing System Events Apple Event"),
                  QStringLiteral("[AutomationPermission] System Events error: {NSAppleScriptErrorMessage = \"Not authorized "
                                 "to send Apple events to System Events.\"; NSAppleScriptErrorNumber = -1743;}"),
                  QStringLiteral("[AutomationPermission] === requestAutomationPermission complete ==="),
              }));
    EXPECT_EQ(world.mac.counters().scriptsRun, 2u);
}
