#include "automation/tracklistscroller.h"
#include "tracklisttest.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class TrackListScrollerTest : public qv::test::TrackListTest {
protected:
    qv::AXElement application() { return world.mac.accessibility().applicationElement(world.logicPid()); }
    void scrollIntoView(int row)
    {
        scroller.scrollIntoView(name(row), rowNode(row).element(), world.logicPid(), visible);
    }
    quint64 events() const { return world.mac.counters().postedEvents; }

    qv::TrackListScroller scroller{controller};
    const QRectF visible{240, 145, 300, 800};
};

TEST_F(TrackListScrollerTest, TheVisibleListIsTheWindowCutToTheScrollArea)
{
    const auto frame = scroller.tracksWindowFrame();
    EXPECT_EQ(frame, QRectF(0, 25, 1512, 920));
    EXPECT_EQ(scroller.visibleTrackList(application(), *frame), visible);
    world.node(window.scrollArea()).set(QStringLiteral("AXSize"), QStringLiteral("unreadable"));
    EXPECT_EQ(scroller.visibleTrackList(application(), *frame), *frame) << "without the scroll area, the window";
}

TEST_F(TrackListScrollerTest, AnElementInViewIsLeftAlone)
{
    scrollIntoView(17);
    EXPECT_EQ(events(), 0u);
    EXPECT_TRUE(logs.messages().isEmpty());

    qv::SimNode &floating = world.mac.tree().create(world.logicPid(), QStringLiteral("AXGroup"), window.header());
    scroller.scrollIntoView(QStringLiteral("X"), floating.element(), world.logicPid(), visible);
    EXPECT_EQ(logs.messages(), QStringList{QStringLiteral("[SCROLL-TO] 'X' — no position, skipping")});
    EXPECT_EQ(events(), 0u);
}

TEST_F(TrackListScrollerTest, AWheelThatMovesTheWrongWayIsTurnedAround)
{
    trackListKnobs([](qv::SimTrackListKnobs &k) { k.wheelInverted = true; });
    list().setScrollOffset(800);
    scrollIntoView(39);

    EXPECT_EQ(logs.messages(),
              (QStringList{
                  QStringLiteral("[SCROLL-TO] 'T40' — start: y=1083 target=545 scrollPt=(390,745)"),
                  QStringLiteral("[SCROLL-TO] 'T40' — pass1 postToPid wheel1=-538"),
                  QStringLiteral("[SCROLL-TO] 'T40' — after pass1: y=1621 moved=538px"),
                  QStringLiteral("[SCROLL-TO] 'T40' — pass2 cghidEventTap wheel1=-1076"),
                  QStringLiteral("[SCROLL-TO] 'T40' — after pass2: y=1883 moved=262px"),
                  QStringLiteral("[SCROLL-TO] 'T40' — pass2 moved away (dist 1076→1338); flipping sign to -"),
                  QStringLiteral("[SCROLL-TO] 'T40' — pass3 cghidEventTap wheel1=1338"),
                  QStringLiteral("[SCROLL-TO] 'T40' — after pass3: y=923 moved=-960px"),
                  QStringLiteral("[SCROLL-RESULT] 'T40' — in view after pass3 (cghidEventTap sign=-)"),
              }));
    EXPECT_TRUE(visible.contains(rowCenter(39)));
    EXPECT_EQ(events(), 3u);
    EXPECT_EQ(world.mac.cursorPosition(), QPointF(390, 745)) << "the pointer stays where the wheel needed it";
}

TEST_F(TrackListScrollerTest, ADeadWheelFallsBackToTheScrollBar)
{
    trackListKnobs([](qv::SimTrackListKnobs &k) { k.wheelDead = true; });
    scrollIntoView(30);

    const QString p = QStringLiteral("[SCROLL-TO] 'Vox \"Lead\" \\ Dbl' — ");
    EXPECT_EQ(logs.messages().filter(QStringLiteral("pass")).mid(3),
              (QStringList{p + QStringLiteral("after pass2: y=1487 moved=0px"),
                           p + QStringLiteral("pass2 moved 0px; trying opposite sign (now -)"),
                           p + QStringLiteral("pass3 cghidEventTap wheel1=942"),
                           p + QStringLiteral("after pass3: y=1487 moved=0px"),
                           p + QStringLiteral("pass3 moved 0px with both signs; abandoning wheel")}));
    EXPECT_TRUE(logs.contains(p + QStringLiteral("wheel did not bring element into view; trying AX scroll bar")));
    EXPECT_TRUE(logs.contains(p + QStringLiteral("AX fallback: element.y=1487 sa.y=145 sa.h=800 content.h=1760 "
                                                 "scrollableRange=960 currentV=0.0 targetV=0.98125")));
    EXPECT_TRUE(logs.contains(p + QStringLiteral("AX fallback: set result=0")));
    EXPECT_TRUE(logs.contains(p + QStringLiteral("scroll bar after: value=0.98125")));
    EXPECT_EQ(logs.messages().last(), QStringLiteral("[SCROLL-RESULT] 'Vox \"Lead\" \\ Dbl' — in view after AX scroll bar fallback"));
    EXPECT_EQ(rowCenter(30).y(), 545) << "the middle of the list";
    EXPECT_EQ(events(), 3u);
}

TEST_F(TrackListScrollerTest, TheScrollBarFallbackStopsWhereItCannotHelp)
{
    trackListKnobs([](qv::SimTrackListKnobs &k) { k.wheelDead = true; });
    world.node(window.header()).set(QStringLiteral("AXSize"), QSizeF(290, 801));
    scrollIntoView(30);
    EXPECT_EQ(logs.messages().last(),
              QStringLiteral("[SCROLL-TO] 'Vox \"Lead\" \\ Dbl' — AX fallback: content fits in viewport (scrollableRange=1), nothing to do"));

    world.node(window.header()).set(QStringLiteral("AXSize"), QSizeF(290, 1760));
    qv::SimNode &fixedBar = world.mac.tree().create(world.logicPid(), QStringLiteral("AXScrollBar"), window.scrollArea());
    fixedBar.set(QStringLiteral("AXValue"), 0.5);
    world.node(window.scrollArea()).set(QStringLiteral("AXVerticalScrollBar"), fixedBar.element());
    scrollIntoView(30);
    EXPECT_EQ(logs.messages().last(),
              QStringLiteral("[SCROLL-TO] 'Vox \"Lead\" \\ Dbl' — AX fallback: kAXValueAttribute is not settable on scroll bar"));
}

TEST_F(TrackListScrollerTest, WaitsUntilTheFirstRowStandsStill)
{
    list().setScrollOffset(600);
    scroller.scrollToTop(world.logicPid());
    const qv::Clock::TimePoint start = world.clock.now();
    EXPECT_TRUE(scroller.waitForTrackListStable(application()));
    EXPECT_EQ(list().scrollOffset(), 0);
    EXPECT_EQ(logs.messages().last(), QStringLiteral("[Scroll] stable at 167, scrollArea.y=145 — at-top: true (informational)"));
    EXPECT_LT(world.clock.now() - start, 1s);
    EXPECT_TRUE(logs.contains(QStringLiteral(
        "[Scroll] clicking tracks window at (226, 485) (frame=(0.0, 25.0, 1512.0, 920.0)) before Cmd+Up")));

    trackListKnobs([](qv::SimTrackListKnobs &k) { k.neverSettles = true; });
    EXPECT_FALSE(scroller.waitForTrackListStable(application()));
    EXPECT_TRUE(logs.messages().last().startsWith(QStringLiteral("[Scroll] WARNING: first-row Y did not stabilize within 1.5s — final: ")));

    // Without rows there is nothing to watch: a fixed settle, and on.
    const std::vector<quint64> rows = world.node(window.header()).children();
    for (const quint64 row : rows) {
        world.mac.tree().destroy(row);
    }
    const qv::Clock::TimePoint later = world.clock.now();
    EXPECT_TRUE(scroller.waitForTrackListStable(application()));
    EXPECT_EQ(logs.messages().last(), QStringLiteral("[Scroll] first-row Y was nil throughout — falling back to fixed 500ms settle"));
    EXPECT_GE(world.clock.now() - later, 2s);
}

TEST_F(TrackListScrollerTest, AReadingCountsAsStillWhenItMovedLessThanTwoPoints)
{
    // Readings lie a little over 100 ms apart (reading the list takes time),
    // so between two of them the list moves once or twice.
    const struct {
        double stepPerPoll;
        bool stable;
    } cases[] = {{0.0, true}, {0.95, true}, {-0.95, true}, {2.0, false}, {-2.0, false}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.stepPerPoll);
        list().setScrollOffset(400);
        // The list moves by the step every 100 ms.
        bool moving = true;
        const std::function<void()> move = [&] {
            if (moving) {
                list().setScrollOffset(list().scrollOffset() + testCase.stepPerPoll);
                world.clock.scheduleAfter(100ms, move);
            }
        };
        world.clock.scheduleAfter(50ms, move);
        const qv::Clock::TimePoint start = world.clock.now();
        EXPECT_EQ(scroller.waitForTrackListStable(application()), testCase.stable);
        moving = false;
        if (testCase.stable) {
            EXPECT_LT(world.clock.now() - start, 1500ms);
        } else {
            EXPECT_GE(world.clock.now() - start, 1500ms);
        }
        world.clock.sleepFor(200ms);
    }
}

TEST_F(TrackListScrollerTest, TheScrollAreaIsCachedWhileItLives)
{
    const auto found = scroller.findTracksScrollArea(application());
    EXPECT_EQ(found, world.node(window.scrollArea()).element());
    EXPECT_EQ(scroller.findTracksScrollArea(application()), found);
    EXPECT_TRUE(logs.messages().last().endsWith(QStringLiteral("ms (cached), found: true")));

    world.logic.closeProject();
    EXPECT_FALSE(scroller.findTracksScrollArea(application()));
    EXPECT_TRUE(logs.contains(QStringLiteral("[Scroll] findTracksScrollArea cache invalid (AX error -25202) — re-searching")));
    EXPECT_FALSE(controller.cachedTracksScrollArea());
    world.logic.openProject();
    EXPECT_EQ(scroller.findTracksScrollArea(application()), world.node(world.logic.tracksWindow()->scrollArea()).element());
    EXPECT_TRUE(logs.messages().last().endsWith(QStringLiteral("ms (searched), found: true")));
}

TEST(TrackListScroller, WheelValuesRoundHalvesAwayFromZero)
{
    EXPECT_EQ(qv::TrackListScroller::makeScrollWheelEvent(2.5, {}).wheel1, 3);
    EXPECT_EQ(qv::TrackListScroller::makeScrollWheelEvent(-2.5, {}).wheel1, -3);
    EXPECT_EQ(qv::TrackListScroller::makeScrollWheelEvent(-2.4, {}).wheel1, -2);
    EXPECT_EQ(qv::TrackListScroller::makeScrollWheelEvent(1e12, {}).wheel1, std::numeric_limits<qint32>::max());
}

} // namespace
