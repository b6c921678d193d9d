#include "support/simworld.h"

#include <gtest/gtest.h>

namespace {

// Depth of a node below an ancestor (0 for the ancestor itself).
int depthBelow(qv::test::SimWorld &world, quint64 ancestor, quint64 node)
{
    int depth = 0;
    for (; node != ancestor && node != 0; node = world.node(node).parent()) {
        ++depth;
    }
    return node == ancestor ? depth : -1;
}

} // namespace

TEST(SimTracksWindow, HoldsTheProjectsRowsAtTheirDepth)
{
    qv::test::SimWorld world;
    const qv::SimTracksWindow window = *world.logic.tracksWindow();
    qv::SimNode &windowNode = world.node(window.window());
    EXPECT_EQ(windowNode.text(QStringLiteral("AXTitle")), QStringLiteral("Midnight Drive - Tracks"));
    EXPECT_TRUE(windowNode.text(QStringLiteral("AXDocument")).startsWith(QStringLiteral("file:///")));
    EXPECT_TRUE(windowNode.text(QStringLiteral("AXDocument")).endsWith(QStringLiteral("/Midnight%20Drive.logicx/")));

    EXPECT_EQ(depthBelow(world, window.window(), window.scrollArea()), 5);
    EXPECT_EQ(depthBelow(world, window.window(), window.header()), 6);
    EXPECT_EQ(world.node(window.header()).parent(), window.scrollArea());
    EXPECT_EQ(world.node(window.scrollArea()).value(QStringLiteral("AXVerticalScrollBar")),
              qv::AXValue(world.node(window.scrollBar()).element()));

    ASSERT_EQ(window.rows().size(), 24u);
    const qv::SimTrackRow &room = window.rows()[6];
    EXPECT_EQ(world.node(room.row).text(QStringLiteral("AXDescription")), QStringLiteral("Track 7 “Room Mics”"));
    EXPECT_EQ(world.node(room.mute).value(QStringLiteral("AXValue")), qv::AXValue(qint64(1)));
    EXPECT_EQ(world.node(room.solo).value(QStringLiteral("AXValue")), qv::AXValue(qint64(0)));
    EXPECT_EQ(world.node(window.rows()[8].onOff).value(QStringLiteral("AXValue")), qv::AXValue(qint64(0)));
    EXPECT_EQ(world.node(window.rows()[1].row).value(QStringLiteral("AXPosition")), qv::AXValue(QPointF(240, 145 + 44)));
}

TEST(SimTracksWindow, ExtraNestingPushesTheListDeeperAndClosingRemovesIt)
{
    qv::test::SimWorld world(qv::SimProject::demo(), false);
    world.logic.configure([](qv::SimLogicKnobs &k) { k.layout.extraNesting = 3; });
    world.logic.launch();
    const qv::SimTracksWindow window = *world.logic.tracksWindow();
    EXPECT_EQ(depthBelow(world, window.window(), window.header()), 9);
    EXPECT_EQ(depthBelow(world, window.window(), window.rows().front().solo), 11);

    world.logic.closeProject();
    EXPECT_FALSE(world.logic.tracksWindow());
    EXPECT_EQ(world.mac.tree().find(window.header()), nullptr);
    world.logic.openProject();
    EXPECT_NE(world.logic.tracksWindow()->header(), window.header()) << "a reopened window has new elements";
}
