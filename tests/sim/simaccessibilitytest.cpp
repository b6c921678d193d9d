#include "support/simworld.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using qv::AXError;
using qv::AXValue;

namespace {

class SimAccessibilityTest : public ::testing::Test {
protected:
    qv::test::SimWorld world;
    qv::Accessibility &ax = world.mac.accessibility();
    qv::AXElement app = ax.applicationElement(world.logicPid());
};

TEST_F(SimAccessibilityTest, EachRequestTakesTheApplicationsLatencyAndIsCounted)
{
    world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.axLatency = 40ms; });
    world.mac.resetCounters();
    const auto start = world.clock.now();

    const auto windows = ax.copyAttribute(app, QStringLiteral("AXWindows"));
    ASSERT_TRUE(windows.ok());
    const auto *list = qv::axValueAs<qv::AXElementList>(windows.value);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(ax.copyAttribute(list->front(), QStringLiteral("AXTitle")).value, AXValue(QStringLiteral("Midnight Drive - Tracks")));

    EXPECT_EQ(world.clock.now() - start, 80ms);
    EXPECT_EQ(world.mac.counters().accessibilityCalls, 2u);

    // Even an instant answer moves virtual time.
    world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.axLatency = 0ms; });
    const auto before = world.clock.now();
    ax.copyAttribute(app, QStringLiteral("AXRole"));
    EXPECT_GT(world.clock.now(), before);
}

TEST_F(SimAccessibilityTest, SeveralAttributesAreOneRequestAndEachAnswersAsItsOwnReadWould)
{
    world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.axLatency = 40ms; });
    const auto windows = ax.copyAttribute(app, QStringLiteral("AXWindows"));
    const qv::AXElement window = qv::axValueAs<qv::AXElementList>(windows.value)->front();
    world.mac.resetCounters();
    const auto start = world.clock.now();

    const QStringList asked{QStringLiteral("AXTitle"), QStringLiteral("AXNoSuchThing"), QStringLiteral("AXRole")};
    const auto answers = ax.copyAttributes(window, asked);

    EXPECT_EQ(world.mac.counters().accessibilityCalls, 1u);
    EXPECT_EQ(world.clock.now() - start, 40ms);
    ASSERT_EQ(answers.size(), 3u);
    for (int index = 0; index < 3; ++index) {
        const auto alone = ax.copyAttribute(window, asked[index]);
        EXPECT_EQ(answers[std::size_t(index)].error, alone.error) << asked[index].toStdString();
        EXPECT_EQ(answers[std::size_t(index)].value, alone.value) << asked[index].toStdString();
    }

    // A request that fails as a whole fails for every attribute.
    world.logic.closeProject();
    for (const auto &answer : ax.copyAttributes(window, asked)) {
        EXPECT_EQ(answer.error, AXError::InvalidUIElement);
        EXPECT_EQ(answer.value, AXValue());
    }
}

TEST_F(SimAccessibilityTest, SlowAnswersTimeOutAtTheHandlesMessagingTimeout)
{
    world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.axLatency = 3s; });
    qv::AXElement impatient = app;
    ASSERT_EQ(ax.setMessagingTimeout(impatient, 2.0), AXError::Success);
    EXPECT_EQ(impatient, app) << "the time-out is not part of the identity";

    auto start = world.clock.now();
    EXPECT_EQ(ax.copyAttribute(impatient, QStringLiteral("AXRole")).error, AXError::CannotComplete);
    EXPECT_EQ(world.clock.now() - start, 2s);

    start = world.clock.now();
    EXPECT_TRUE(ax.copyAttribute(app, QStringLiteral("AXRole")).ok()) << "the default is 6 s";
    EXPECT_EQ(world.clock.now() - start, 3s);

    EXPECT_EQ(ax.setMessagingTimeout(impatient, -1), AXError::IllegalArgument);
}

TEST_F(SimAccessibilityTest, UntrustedProcessIsRefusedEverything)
{
    world.mac.configure([](qv::SimKnobs &k) { k.trusted = false; });
    const auto start = world.clock.now();
    EXPECT_EQ(ax.copyAttribute(app, QStringLiteral("AXRole")).error, AXError::APIDisabled);
    EXPECT_EQ(ax.setAttribute(app, QStringLiteral("AXFrontmost"), true), AXError::APIDisabled);
    EXPECT_EQ(ax.performAction(app, QStringLiteral("AXRaise")), AXError::APIDisabled);
    EXPECT_EQ(ax.attributeNames(app).error, AXError::APIDisabled);
    EXPECT_EQ(ax.actionNames(app).error, AXError::APIDisabled);
    EXPECT_EQ(ax.isAttributeSettable(app, QStringLiteral("AXRole")).error, AXError::APIDisabled);
    EXPECT_GT(world.clock.now(), start);

    EXPECT_FALSE(ax.isProcessTrusted(false));
    EXPECT_FALSE(ax.isProcessTrusted(true));
    EXPECT_EQ(world.mac.accessibility().trustPrompts(), 1);
}

TEST_F(SimAccessibilityTest, ElementsOfClosedWindowsAndQuitApplicationsAreInvalid)
{
    const auto window = world.logic.tracksWindow()->window();
    const qv::AXElement element = world.node(window).element();
    world.logic.closeProject();
    EXPECT_EQ(ax.copyAttribute(element, QStringLiteral("AXTitle")).error, AXError::InvalidUIElement);
    world.logic.quit();
    EXPECT_EQ(ax.copyAttribute(app, QStringLiteral("AXRole")).error, AXError::InvalidUIElement);
    EXPECT_EQ(ax.copyAttribute(ax.applicationElement(world.logicPid()), QStringLiteral("AXRole")).error,
              AXError::CannotComplete)
        << "no process answers for a pid that is not running";
}

TEST_F(SimAccessibilityTest, AttributesActionsAndSettersFollowTheNode)
{
    // Tests run on one thread, so the tree is built without taking the lock.
    qv::SimNode &node = world.mac.tree().create(world.logicPid(), QStringLiteral("AXTextField"),
                                                world.logic.tracksWindow()->window());
    int presses = 0;
    node.set(QStringLiteral("AXPlaceholderValue"), AXValue())
        .set(QStringLiteral("AXValue"), QStringLiteral("a"))
        .allowSet(QStringLiteral("AXValue"))
        .set(QStringLiteral("AXFocused"), false)
        .allowSet(QStringLiteral("AXFocused"), [](const AXValue &) { return AXError::CannotComplete; })
        .addAction(QStringLiteral("AXConfirm"), [&] {
            ++presses;
            return AXError::Success;
        });
    const qv::AXElement field = node.element();

    EXPECT_EQ(ax.copyAttribute(field, QStringLiteral("AXTitle")).error, AXError::AttributeUnsupported);
    EXPECT_EQ(ax.copyAttribute(field, QStringLiteral("AXPlaceholderValue")).error, AXError::NoValue);
    EXPECT_EQ(ax.setAttribute(field, QStringLiteral("AXRole"), QStringLiteral("x")), AXError::Failure);
    EXPECT_EQ(ax.setAttribute(field, QStringLiteral("AXValue"), QStringLiteral("b")), AXError::Success);
    EXPECT_EQ(ax.copyAttribute(field, QStringLiteral("AXValue")).value, AXValue(QStringLiteral("b")));
    EXPECT_EQ(ax.setAttribute(field, QStringLiteral("AXFocused"), true), AXError::CannotComplete);
    EXPECT_TRUE(ax.isAttributeSettable(field, QStringLiteral("AXValue")).value);
    EXPECT_FALSE(ax.isAttributeSettable(field, QStringLiteral("AXRole")).value);
    EXPECT_EQ(ax.isAttributeSettable(field, QStringLiteral("AXTitle")).error, AXError::AttributeUnsupported);
    EXPECT_EQ(ax.actionNames(field).value, QStringList{QStringLiteral("AXConfirm")});
    EXPECT_TRUE(ax.attributeNames(field).value.contains(QStringLiteral("AXParent")));
    EXPECT_EQ(ax.performAction(field, QStringLiteral("AXConfirm")), AXError::Success);
    EXPECT_EQ(ax.performAction(field, QStringLiteral("AXPress")), AXError::ActionUnsupported);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(ax.copyAttribute(field, QStringLiteral("AXParent")).value,
              AXValue(world.node(world.logic.tracksWindow()->window()).element()));
}

TEST_F(SimAccessibilityTest, ApplicationAnswersWindowsInFrontToBackOrderAndItsFocus)
{
    qv::SimNode &mixer = world.mac.createWindow(world.logicPid(), {QStringLiteral("Mixer"), QStringLiteral("AXFloatingWindow"),
                                                                   {}, true, false});
    const qv::AXElement tracks = world.node(world.logic.tracksWindow()->window()).element();
    EXPECT_EQ(ax.copyAttribute(app, QStringLiteral("AXWindows")).value, AXValue(qv::AXElementList{mixer.element(), tracks}));
    EXPECT_EQ(ax.copyAttribute(app, QStringLiteral("AXMainWindow")).value, AXValue(tracks));
    EXPECT_EQ(ax.copyAttribute(app, QStringLiteral("AXFocusedWindow")).value, AXValue(mixer.element()));
    EXPECT_EQ(ax.copyAttribute(tracks, QStringLiteral("AXMain")).value, AXValue(true));
    EXPECT_EQ(ax.copyAttribute(mixer.element(), QStringLiteral("AXMain")).value, AXValue(false));

    world.mac.raiseWindow(tracks.node);
    EXPECT_EQ(ax.copyAttribute(app, QStringLiteral("AXWindows")).value, AXValue(qv::AXElementList{tracks, mixer.element()}));
    EXPECT_EQ(ax.copyAttribute(app, QStringLiteral("AXFocusedUIElement")).value,
              AXValue(world.node(world.logic.tracksWindow()->header()).element()));
}

} // namespace
