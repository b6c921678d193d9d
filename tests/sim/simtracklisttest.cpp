#include "platform/sim/simsoloscript.h"
#include "platform/sim/simtracklist.h"
#include "support/simworld.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using qv::AXValue;

namespace {

// The demo project's list: 24 rows of 44 points under a viewport 800 points high.
class SimTrackListTest : public ::testing::Test {
protected:
    qv::SimTrackList &list() { return *world.logic.trackList(); }
    const qv::SimTrackRow &row(std::size_t index) { return window.rows()[index]; }
    AXValue value(quint64 node, const QString &attribute) { return world.node(node).value(attribute); }
    AXValue solo(std::size_t index) { return value(row(index).solo, QStringLiteral("AXValue")); }
    QPointF position(quint64 node)
    {
        const AXValue read = value(node, QStringLiteral("AXPosition"));
        return *qv::axValueAs<QPointF>(read);
    }
    // The centre of a row's Solo checkbox where the list stands now.
    QPointF soloCenter(std::size_t index) { return position(row(index).solo) + QPointF(10, 10); }
    void click(const QPointF &point)
    {
        world.mac.eventPoster().postToSystem(qv::MouseEvent{qv::MouseEvent::Type::LeftMouseDown, point, 0});
        world.mac.eventPoster().postToSystem(qv::MouseEvent{qv::MouseEvent::Type::LeftMouseUp, point, 0});
    }
    void wheelToLogic(qint32 wheel, const QPointF &at)
    {
        world.mac.eventPoster().postToProcess(world.logicPid(), qv::ScrollWheelEvent{wheel, at});
    }
    quint64 misclicks() const { return world.mac.counters().misclicks; }
    void trackListKnobs(const std::function<void(qv::SimTrackListKnobs &)> &change)
    {
        world.logic.configure([&](qv::SimLogicKnobs &k) { change(k.trackList); });
    }

    qv::test::SimWorld world;
    const qv::SimTracksWindow window = *world.logic.tracksWindow();
    const AXValue on = AXValue(qint64(1));
    const AXValue off = AXValue(qint64(0));
    const QPointF overList{390, 745};
};

TEST_F(SimTrackListTest, RowsMoveUnderTheViewportAndTheScrollBarFollows)
{
    EXPECT_EQ(list().viewport(), QRectF(240, 145, 300, 800));
    EXPECT_EQ(list().maxScrollOffset(), 24 * 44 - 800);

    list().setScrollOffset(100);
    EXPECT_EQ(value(row(0).row, QStringLiteral("AXPosition")), AXValue(QPointF(240, 45))) << "off-screen rows keep their place";
    EXPECT_EQ(value(window.header(), QStringLiteral("AXPosition")), AXValue(QPointF(240, 45)));
    EXPECT_EQ(soloCenter(23), QPointF(306, 145 + 23 * 44 + 22 - 100));
    const quint64 scrollBar = window.scrollBar();
    EXPECT_EQ(value(scrollBar, QStringLiteral("AXValue")), AXValue(100.0 / 256));

    qv::Accessibility &accessibility = world.mac.accessibility();
    const qv::AXElement bar = world.node(scrollBar).element();
    EXPECT_EQ(accessibility.isAttributeSettable(bar, QStringLiteral("AXValue")).value, true);
    EXPECT_EQ(accessibility.setAttribute(bar, QStringLiteral("AXValue"), 1.0), qv::AXError::Success);
    EXPECT_EQ(list().scrollOffset(), 256);
    EXPECT_EQ(accessibility.setAttribute(bar, QStringLiteral("AXValue"), QStringLiteral("top")), qv::AXError::IllegalArgument);
    list().setScrollOffset(1000);
    EXPECT_EQ(list().scrollOffset(), 256) << "the offset stays within the content";
}

TEST_F(SimTrackListTest, WheelEventsScrollTheListWhereTheyLand)
{
    wheelToLogic(-100, overList);
    EXPECT_EQ(list().scrollOffset(), 100);
    wheelToLogic(-100, QPointF(390, 50));
    EXPECT_EQ(list().scrollOffset(), 100) << "over the control bar";

    // Through the system a wheel goes where the cursor is, not where it says.
    world.mac.eventPoster().postToSystem(qv::ScrollWheelEvent{40, overList});
    EXPECT_EQ(list().scrollOffset(), 100);
    world.mac.eventPoster().warpCursor(QPointF(900, 500));
    world.mac.eventPoster().postToSystem(qv::ScrollWheelEvent{40, QPointF()});
    EXPECT_EQ(list().scrollOffset(), 60) << "the arrangement beside the list scrolls it too";

    trackListKnobs([](qv::SimTrackListKnobs &k) { k.wheelInverted = true; });
    wheelToLogic(-10, overList);
    EXPECT_EQ(list().scrollOffset(), 50);
    trackListKnobs([](qv::SimTrackListKnobs &k) { k.wheelDead = true; });
    wheelToLogic(-10, overList);
    EXPECT_EQ(list().scrollOffset(), 50);
}

TEST_F(SimTrackListTest, CmdUpScrollsToTheTopOverAShortAnimation)
{
    qv::EventPoster &events = world.mac.eventPoster();
    list().setScrollOffset(200);
    events.postToProcess(world.logicPid(), qv::KeyEvent{126, true, 0});
    events.postToProcess(world.mac.finderPid(), qv::KeyEvent{126, true, qv::KeyEvent::Command});
    world.clock.sleepFor(300ms);
    EXPECT_EQ(list().scrollOffset(), 200) << "neither a plain up arrow nor one sent to another process";

    events.postToProcess(world.logicPid(), qv::KeyEvent{126, true, qv::KeyEvent::Command});
    EXPECT_EQ(list().scrollOffset(), 200);
    world.clock.sleepFor(100ms);
    EXPECT_EQ(list().scrollOffset(), 100);
    world.clock.sleepFor(100ms);
    EXPECT_EQ(list().scrollOffset(), 0);

    list().setScrollOffset(200);
    events.postToProcess(world.logicPid(), qv::KeyEvent{126, true, qv::KeyEvent::Command});
    world.clock.sleepFor(60ms);
    wheelToLogic(-50, overList);
    world.clock.sleepFor(300ms);
    EXPECT_EQ(list().scrollOffset(), 200) << "a wheel ends the animation: 150 after one step, then 50 down";
}

TEST_F(SimTrackListTest, ClicksReachOnlyWhatIsVisibleOnTop)
{
    click(soloCenter(1));
    EXPECT_EQ(solo(1), off) << "a checkbox switches a little after the click";
    world.clock.sleepFor(40ms);
    EXPECT_EQ(solo(1), on);
    EXPECT_EQ(misclicks(), 0u);

    // Scrolled 100 points, row 1 lies under the list's toolbar, still inside the window.
    list().setScrollOffset(100);
    ASSERT_LT(soloCenter(1).y(), 145);
    click(soloCenter(1));
    world.clock.sleepFor(100ms);
    EXPECT_EQ(solo(1), on);
    EXPECT_EQ(misclicks(), 1u);

    const quint64 dialog =
        world.mac.createWindow(world.logicPid(), {QStringLiteral("Bounce"), QStringLiteral("AXDialog"), {200, 100, 600, 400}}).id();
    click(soloCenter(5));
    world.clock.sleepFor(100ms);
    EXPECT_EQ(solo(5), off) << "a window in front takes the click";
    EXPECT_EQ(misclicks(), 2u);
    world.mac.closeWindow(dialog);

    qv::SimNode &sheet = world.mac.tree().create(world.logicPid(), QStringLiteral("AXSheet"), window.window());
    sheet.set(QStringLiteral("AXPosition"), QPointF(300, 25)).set(QStringLiteral("AXSize"), QSizeF(700, 300));
    click(soloCenter(14));
    world.clock.sleepFor(100ms);
    EXPECT_EQ(solo(14), off) << "a sheet shuts off the rest of its window";
    EXPECT_EQ(misclicks(), 3u);
    world.mac.tree().destroy(sheet.id());

    click(position(row(5).mute) + QPointF(10, 10));
    EXPECT_EQ(misclicks(), 4u) << "only the Solo checkboxes take clicks";
    EXPECT_EQ(value(row(5).mute, QStringLiteral("AXValue")), off);

    world.mac.eventPoster().postToProcess(world.logicPid(), qv::MouseEvent{qv::MouseEvent::Type::LeftMouseDown, {100, 500}, 0});
    world.mac.eventPoster().postToProcess(world.logicPid(), qv::MouseEvent{qv::MouseEvent::Type::LeftMouseUp, {100, 500}, 0});
    EXPECT_EQ(misclicks(), 4u) << "a click posted to Logic only focuses what it lands on";
    click(soloCenter(5));
    world.clock.sleepFor(40ms);
    EXPECT_EQ(solo(5), on);
}

TEST_F(SimTrackListTest, KnobsMakeCheckboxesIgnoreClicksOrStick)
{
    qv::Accessibility &accessibility = world.mac.accessibility();
    trackListKnobs([](qv::SimTrackListKnobs &k) { k.ignoresClicks = true; });
    click(soloCenter(1));
    world.clock.sleepFor(100ms);
    EXPECT_EQ(solo(1), off);
    EXPECT_EQ(misclicks(), 0u) << "the click landed; Logic ignored it";
    EXPECT_EQ(accessibility.performAction(world.node(row(1).solo).element(), QStringLiteral("AXPress")), qv::AXError::Success);
    EXPECT_EQ(solo(1), on) << "a press switches at once";

    trackListKnobs([](qv::SimTrackListKnobs &k) { k = {}; k.stuckSolos = {QStringLiteral("Kick")}; });
    click(soloCenter(1));
    world.clock.sleepFor(100ms);
    accessibility.performAction(world.node(row(1).solo).element(), QStringLiteral("AXPress"));
    EXPECT_EQ(solo(1), on);
    EXPECT_EQ(list().soloedTracks(), QStringList{QStringLiteral("Kick")});
}

TEST_F(SimTrackListTest, ADriftingListNeverStandsStill)
{
    trackListKnobs([](qv::SimTrackListKnobs &k) { k.neverSettles = true; });
    const auto firstRowY = [&] { return position(row(0).row).y(); };
    for (int reading = 0; reading < 10; ++reading) {
        const double before = firstRowY();
        world.clock.sleepFor(100ms);
        EXPECT_GE(std::abs(firstRowY() - before), 2) << reading;
    }
}

TEST(SimSoloScript, ReadsAppleScriptStringLists)
{
    using qv::SimSoloScript;
    EXPECT_EQ(SimSoloScript::stringList(QStringLiteral("{}")), QStringList());
    EXPECT_EQ(SimSoloScript::stringList(QStringLiteral("{\"Kick\", \"\"}")), (QStringList{QStringLiteral("Kick"), QString()}));
    EXPECT_EQ(SimSoloScript::stringList(QStringLiteral(R"({"Vox \"Lead\"", "C:\\Bus\\"})")),
              (QStringList{QStringLiteral("Vox \"Lead\""), QStringLiteral("C:\\Bus\\")}));
    for (const char *broken : {R"({"a")", R"({a})", R"({"a\"})", R"({"a","b"})", R"({"a" "b"})", R"("a")"}) {
        EXPECT_FALSE(SimSoloScript::stringList(QString::fromUtf8(broken))) << broken;
    }
}

} // namespace
