#include "automation/bouncedialog.h"
#include "automation/menuclickscript.h"
#include "platform/sim/simbounce.h"
#include "simcontrollertest.h"
#include "support/logcapture.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using qv::BounceError;

namespace {

const QString kPrefix = QStringLiteral("Bounce");
const QStringList kLabels{QStringLiteral("OK"), QStringLiteral("Bounce")};

class BounceDialogTest : public qv::test::SimControllerTest {
protected:
    BounceDialogTest()
    {
        // Requests cost a tick only, so the attempt counts come out exact.
        world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.axLatency = {}; });
        world.mac.configure([](qv::SimKnobs &k) { k.scriptLatency = {}; });
    }

    void configure(const std::function<void(qv::SimBounceKnobs &)> &change)
    {
        world.logic.configure([&](qv::SimLogicKnobs &knobs) { change(knobs.bounce); });
    }
    void clickBounceMenu()
    {
        world.mac.scriptRunner().run(qv::MenuClickScript::forPath(
            {QStringLiteral("File"), QStringLiteral("Bounce"), QStringLiteral("Project or Section…")}));
    }
    // The dialog, opened by the menu and waited for.
    qv::AXElement openDialog()
    {
        clickBounceMenu();
        const qv::DialogWaitResult found = controller.waitForBounceDialog(kPrefix, 5, {});
        EXPECT_TRUE(std::holds_alternative<qv::AXElement>(found));
        return std::get<qv::AXElement>(found);
    }

    qv::test::LogCapture logs{&world.clock};
};

TEST_F(BounceDialogTest, TheMenuClickOpensTheDialogWhichIsFoundOnTheThirdSearch)
{
    configure([](qv::SimBounceKnobs &k) { k.dialogDelay = 150ms; });
    clickBounceMenu();
    const auto start = world.clock.now();
    const qv::DialogWaitResult found = controller.waitForBounceDialog(kPrefix, 20, {});

    ASSERT_TRUE(std::holds_alternative<qv::AXElement>(found));
    EXPECT_EQ(std::get<qv::AXElement>(found).node, world.logic.bounce().dialog());
    EXPECT_EQ(logs.messages(), (QStringList{
                                   QStringLiteral("[AX-DIALOG] Searching for bounce dialog (prefix 'Bounce'), attempt 1"),
                                   QStringLiteral("[AX-DIALOG] Searching for bounce dialog (prefix 'Bounce'), attempt 2"),
                                   QStringLiteral("[AX-DIALOG] Searching for bounce dialog (prefix 'Bounce'), attempt 3"),
                                   QStringLiteral("[AX-DIALOG] Found window: Bounce “Output 1-2”"),
                               }));
    EXPECT_GE(world.clock.now() - start, 200ms);
    EXPECT_LT(world.clock.now() - start, 250ms);
}

TEST_F(BounceDialogTest, ADialogThatNeverComesTimesOutAndZeroTimesOutAtOnce)
{
    configure([](qv::SimBounceKnobs &k) { k.dialogAppears = false; });
    clickBounceMenu();
    EXPECT_EQ(controller.waitForBounceDialog(kPrefix, 1, {}), qv::DialogWaitResult(BounceError(BounceError::Kind::dialogTimeout)));
    EXPECT_EQ(logs.messages().last(), QStringLiteral("[AX-DIALOG] dialogTimeout after 10 attempts"));

    for (const double timeout : {0.0, -1.0}) {
        world.mac.resetCounters();
        EXPECT_EQ(controller.waitForBounceDialog(kPrefix, timeout, {}),
                  qv::DialogWaitResult(BounceError(BounceError::Kind::dialogTimeout)));
        EXPECT_EQ(logs.messages().last(), QStringLiteral("[AX-DIALOG] dialogTimeout after 0 attempts"));
        EXPECT_EQ(world.mac.counters().accessibilityCalls, 0u) << "no search before a deadline already past";
    }
}

TEST_F(BounceDialogTest, CancellingTheRunEndsTheWaitAtItsNextPause)
{
    configure([](qv::SimBounceKnobs &k) { k.dialogAppears = false; });
    std::stop_source run;
    world.clock.scheduleAfter(350ms, [&run] { run.request_stop(); });
    const auto start = world.clock.now();

    EXPECT_EQ(controller.waitForBounceDialog(kPrefix, 20, run.get_token()), qv::DialogWaitResult(qv::Cancelled{}));
    EXPECT_LT(world.clock.now() - start, 400ms);
    EXPECT_EQ(logs.messages().last(), QStringLiteral("[AX-DIALOG] Searching for bounce dialog (prefix 'Bounce'), attempt 4"));
}

TEST_F(BounceDialogTest, ConfirmLabelsAreTriedInOrderAndMatchedExactly)
{
    configure([](qv::SimBounceKnobs &k) { k.dialogConfirmLabel = QStringLiteral("Bounce"); });
    const qv::AXElement dialog = openDialog();
    EXPECT_EQ(controller.pressDialogButton({QStringLiteral("bounce")}, kPrefix, dialog),
              BounceError(BounceError::Kind::buttonNotFound))
        << "labels compare case-sensitively";
    EXPECT_EQ(world.logic.bounce().dialog(), dialog.node);

    EXPECT_EQ(controller.pressDialogButton(kLabels, kPrefix, dialog), std::nullopt);
    const QStringList lines = logs.messages().mid(logs.messages().size() - 2);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("[AX-DIALOG] Trying labels [\"OK\", \"Bounce\"] — Buttons found: Cancel, Bounce"),
                                  QStringLiteral("[AX-DIALOG] Clicked 'Bounce' — success")}))
        << "the missing OK is skipped silently";
    EXPECT_EQ(world.logic.bounce().dialog(), 0u);
    world.clock.sleepFor(1s);
    EXPECT_NE(world.logic.bounce().savePanel(), 0u) << "the save panel follows";
}

TEST_F(BounceDialogTest, ARefusedPressTriesTheNextLabelAndAnotherTitleIsAMismatch)
{
    configure([](qv::SimBounceKnobs &k) { k.refusedDialogPresses = 1; });
    const qv::AXElement dialog = openDialog();
    EXPECT_EQ(controller.pressDialogButton(kLabels, QStringLiteral("Export"), dialog),
              BounceError(BounceError::Kind::dialogTitleMismatch));
    EXPECT_EQ(logs.messages().last(),
              QStringLiteral("[AX-DIALOG] dialogTitleMismatch — expected prefix 'Export', got 'Bounce “Output 1-2”'"));

    EXPECT_EQ(controller.pressDialogButton(kLabels, kPrefix, dialog), BounceError(BounceError::Kind::buttonNotFound));
    EXPECT_EQ(logs.messages().last(), QStringLiteral("[AX-DIALOG] Found 'OK' but press returned -25204"));
    EXPECT_EQ(controller.pressDialogButton(kLabels, kPrefix, dialog), std::nullopt) << "the second press takes";
}

TEST_F(BounceDialogTest, ADialogReplacedSinceItWasFoundIsFoundAgainAndConfirmed)
{
    const qv::AXElement found = openDialog();
    world.logic.bounce().replaceDialog();
    const quint64 replacement = world.logic.bounce().dialog();
    ASSERT_NE(replacement, 0u);
    ASSERT_NE(replacement, found.node);

    EXPECT_EQ(controller.pressDialogButton(kLabels, kPrefix, found), std::nullopt);
    EXPECT_EQ(logs.messages().last(), QStringLiteral("[AX-DIALOG] Clicked 'OK' — success"));
    EXPECT_EQ(world.logic.bounce().dialog(), 0u) << "the replacement was confirmed";
    world.clock.sleepFor(1s);
    EXPECT_NE(world.logic.bounce().savePanel(), 0u);

    // With no dialog left to find, the gone one is a title mismatch as before.
    EXPECT_EQ(controller.pressDialogButton(kLabels, kPrefix, found), BounceError(BounceError::Kind::dialogTitleMismatch));
}

TEST_F(BounceDialogTest, TheGoneWaitReturnsAtOnceOrWarnsAboutALingeringDialog)
{
    controller.waitForDialogGone(kPrefix, 5);
    EXPECT_EQ(logs.messages(), QStringList{QStringLiteral("[AX-DIALOG] No 'Bounce' dialog present (attempt 1) — cleared to solo")});

    configure([](qv::SimBounceKnobs &k) { k.dialogLingers = true; });
    const qv::AXElement dialog = openDialog();
    ASSERT_EQ(controller.pressDialogButton(kLabels, kPrefix, dialog), std::nullopt);
    const qsizetype before = logs.messages().size();
    const auto start = world.clock.now();
    controller.waitForDialogGone(kPrefix, 5);

    const QStringList lines = logs.messages().mid(before);
    EXPECT_EQ(lines.size(), 11);
    EXPECT_EQ(lines.first(), QStringLiteral("[AX-DIALOG] 'Bounce' dialog still present (attempt 1) — waiting 500ms"));
    EXPECT_EQ(lines.last(), QStringLiteral("[AX-DIALOG] WARNING: 'Bounce' dialog still present after 5.0s — proceeding anyway"));
    EXPECT_GE(world.clock.now() - start, 5s);

    controller.waitForDialogGone(kPrefix, 0);
    EXPECT_EQ(logs.messages().last(), QStringLiteral("[AX-DIALOG] WARNING: 'Bounce' dialog still present after 0.0s — proceeding anyway"));
}

} // namespace
