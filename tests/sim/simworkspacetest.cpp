#include "support/simworld.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QStringList names(const QList<qv::RunningApplication> &applications)
{
    QStringList result;
    for (const auto &application : applications) {
        result.append(application.name);
    }
    return result;
}

} // namespace

TEST(SimWorkspace, ListsApplicationsInLaunchOrderWithQuaverlayInFront)
{
    qv::test::SimWorld world;
    qv::Workspace &workspace = world.mac.workspace();
    EXPECT_EQ(names(workspace.runningApplications()),
              (QStringList{QStringLiteral("Finder"), QStringLiteral("Quaverlay"), QStringLiteral("Logic Pro")}));
    EXPECT_EQ(workspace.frontmostApplication(), workspace.currentApplication());
    EXPECT_EQ(workspace.currentApplication().bundleIdentifier, qv::SimMacOS::kQuaverlayBundleIdentifier);
    EXPECT_EQ(workspace.firstApplication(QStringLiteral("com.apple.logic10"))->pid, world.logicPid());

    world.logic.quit();
    EXPECT_FALSE(workspace.firstApplication(QStringLiteral("com.apple.logic10")));
    EXPECT_FALSE(workspace.activate(4000, qv::Workspace::ActivateIgnoringOtherApps));
}

TEST(SimWorkspace, ActivationTakesTheApplicationsDelayAndTheLastRequestWins)
{
    qv::test::SimWorld world;
    qv::Workspace &workspace = world.mac.workspace();
    world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.activationDelay = 250ms; });

    ASSERT_TRUE(workspace.activate(world.logicPid(), qv::Workspace::ActivateIgnoringOtherApps));
    world.clock.sleepFor(200ms);
    EXPECT_EQ(workspace.frontmostApplication()->name, QStringLiteral("Quaverlay"));
    world.clock.sleepFor(50ms);
    EXPECT_EQ(workspace.frontmostApplication()->name, QStringLiteral("Logic Pro"));

    // Quaverlay comes back at once; a slow Logic activation then arriving late
    // must not steal the front.
    workspace.activate(world.logicPid(), qv::Workspace::ActivateIgnoringOtherApps);
    workspace.activate(world.mac.currentPid(), qv::Workspace::ActivateIgnoringOtherApps);
    world.clock.sleepFor(1s);
    EXPECT_EQ(workspace.frontmostApplication()->name, QStringLiteral("Quaverlay"));

    world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.comesToFront = false; });
    workspace.activate(world.logicPid(), qv::Workspace::ActivateIgnoringOtherApps);
    world.clock.sleepFor(10s);
    EXPECT_EQ(workspace.frontmostApplication()->name, QStringLiteral("Quaverlay"));
}

TEST(SimWorkspace, RecordsOpenedUrlsAndRevealedFiles)
{
    qv::test::SimWorld world;
    const QUrl pane(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"));
    EXPECT_TRUE(world.mac.workspace().openUrl(pane));
    world.mac.workspace().revealFile(QStringLiteral("/tmp/a.wav"));
    EXPECT_EQ(world.mac.workspace().openedUrls(), QList<QUrl>{pane});
    EXPECT_EQ(world.mac.workspace().revealedFiles(), QStringList{QStringLiteral("/tmp/a.wav")});
}

TEST(SimMacOS, ReportsVersionsAndBundlesOfTheSimulatedSystem)
{
    qv::test::SimWorld world;
    EXPECT_EQ(world.mac.systemInfo().operatingSystemVersion(), (qv::OperatingSystemVersion{14, 5, 0}));
    EXPECT_EQ(world.mac.systemInfo().operatingSystemVersionString(), QStringLiteral("Version 14.5 (Build 23F79)"));
    EXPECT_EQ(world.mac.systemInfo().languageCode(), QStringLiteral("en"));
    EXPECT_GT(world.mac.systemInfo().volumeAvailableCapacity(QStringLiteral("/tmp")).value_or(0), 0);

    qv::BundleInfo &bundles = world.mac.bundleInfo();
    EXPECT_EQ(bundles.shortVersionOfBundle(QStringLiteral("/Applications/Logic Pro.app")), QStringLiteral("11.1.2"));
    EXPECT_FALSE(bundles.shortVersionOfBundle(QStringLiteral("/Applications/Other.app")));
    EXPECT_EQ(bundles.mainBundleValue(QStringLiteral("CFBundleName")), QStringLiteral("Quaverlay"));
    EXPECT_FALSE(bundles.mainBundleValue(QStringLiteral("NoSuchKey")));

    world.mac.configure([](qv::SimKnobs &k) { k.macOSVersion = {15, 1, 0}; });
    EXPECT_EQ(world.mac.systemInfo().operatingSystemVersion().toString(), QStringLiteral("15.1.0"));
}

TEST(SimMacOS, PostedEventsAreCountedAndReachTheirReceiver)
{
    qv::test::SimWorld world;
    std::vector<qv::SimInputEvent> received;
    world.mac.addEventHandler([&](const qv::SimInputEvent &event) { received.push_back(event); });

    qv::EventPoster &poster = world.mac.eventPoster();
    poster.postToSystem(qv::MouseEvent{qv::MouseEvent::Type::LeftMouseDown, {10, 20}, 0});
    poster.postToProcess(world.logicPid(), qv::KeyEvent{126, true, qv::KeyEvent::Command});
    poster.warpCursor({5, 6});

    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].receiver, world.mac.currentPid()) << "the system stream goes to the frontmost application";
    EXPECT_TRUE(received[0].throughSystem);
    EXPECT_EQ(received[1].receiver, world.logicPid());
    EXPECT_EQ(std::get<qv::KeyEvent>(received[1].event).flags, 0x100000u);
    EXPECT_EQ(world.mac.counters().postedEvents, 2u);
    EXPECT_EQ(world.mac.cursorPosition(), QPointF(5, 6));
}
