#include "automation/solocontrol.h"
#include "tracklisttest.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using qv::BounceError;

namespace qv {
void PrintTo(const BounceError &error, std::ostream *out)
{
    *out << error.description().toStdString();
}
} // namespace qv

namespace {

class SoloControlTest : public qv::test::TrackListTest {
protected:
    std::optional<BounceError> solo(const QStringList &names) { return controller.soloTracks(names, true, bridge); }
    QStringList names(const std::vector<int> &rows) const
    {
        QStringList result;
        for (const int row : rows) {
            result.append(name(row));
        }
        return result;
    }
    QStringList soloed() { return list().soloedTracks(); }
    quint64 scriptsRun() const { return world.mac.counters().scriptsRun; }
};

// How Logic misbehaves while the list is soloed from the middle of the project.
struct Fault {
    const char *name;
    std::function<void(qv::test::SimWorld &, qv::SimTrackListKnobs &)> apply;
};

void PrintTo(const Fault &fault, std::ostream *out)
{
    *out << fault.name;
}

class SoloUnderFaultsTest : public SoloControlTest, public ::testing::WithParamInterface<Fault> {};

const Fault kFaults[] = {
    {"none", [](auto &, auto &) {}},
    {"invertedWheel", [](auto &, qv::SimTrackListKnobs &k) { k.wheelInverted = true; }},
    {"deadWheel", [](auto &, qv::SimTrackListKnobs &k) { k.wheelDead = true; }},
    {"logicStaysBehind",
     [](qv::test::SimWorld &world, auto &) {
         world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.comesToFront = false; });
     }},
};

TEST_P(SoloUnderFaultsTest, SolosExactlyTheTargetsAboveAndBelowTheViewport)
{
    world.logic.configure([&](qv::SimLogicKnobs &k) { GetParam().apply(world, k.trackList); });
    list().setScrollOffset(600);
    // Rows 2 and 10 lie above the viewport, 34 and 40 below it, and 25 will
    // once the list is at its top.
    ASSERT_LT(rowCenter(9).y(), list().viewport().top());
    ASSERT_GT(rowCenter(33).y(), list().viewport().bottom());
    const QStringList targets = names({33, 1, 39, 9, 24});

    EXPECT_EQ(solo(targets), std::nullopt);
    EXPECT_EQ(soloed(), names({1, 9, 24, 33, 39}));
    EXPECT_EQ(misclicks(), 0u);
    EXPECT_EQ(scriptsRun(), 0u) << "the clicks did it all";
    EXPECT_TRUE(logs.contains(QStringLiteral("[CGEvent-OK] 5/5 tracks soloed via CGEvent")));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX Solo] dispatched 5 CGEvent clicks")));
}

INSTANTIATE_TEST_SUITE_P(Faults, SoloUnderFaultsTest, ::testing::ValuesIn(kFaults),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SoloControlTest, LogsHowLogicCameToTheFront)
{
    EXPECT_EQ(solo(names({2})), std::nullopt);
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX Solo] Logic frontmost after 100ms"))) << "Logic takes 120 ms to come";
    EXPECT_EQ(world.mac.workspace().frontmostApplication(), world.mac.workspace().currentApplication())
        << "Quaverlay is back in front";

    world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.comesToFront = false; });
    EXPECT_EQ(solo(names({2, 3})), std::nullopt);
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX Solo] Logic frontmost after 2000ms")));
}

TEST_F(SoloControlTest, ATracksWindowBuiltAnewBetweenCallsIsFoundAgain)
{
    ASSERT_EQ(solo(names({2, 20})), std::nullopt);
    const quint64 firstHeader = world.logic.tracksWindow()->header();
    ASSERT_EQ(controller.cachedTracksHeader(), world.node(firstHeader).element());

    world.logic.rebuildTracksWindow();
    ASSERT_NE(world.logic.tracksWindow()->header(), firstHeader);
    ASSERT_EQ(soloed(), names({2, 20})) << "Logic keeps its solos";
    controller.clearAll();
    EXPECT_TRUE(soloed().isEmpty()) << "the solos are cleared in the new window";
    EXPECT_EQ(controller.cachedTracksHeader(), world.node(world.logic.tracksWindow()->header()).element());

    world.logic.rebuildTracksWindow();
    EXPECT_EQ(solo(names({5, 35})), std::nullopt);
    EXPECT_EQ(soloed(), names({5, 35}));
    EXPECT_EQ(misclicks(), 0u);
    EXPECT_EQ(scriptsRun(), 0u);
}

TEST_F(SoloControlTest, MutedAndSwitchedOffTracksAreLeftOut)
{
    EXPECT_EQ(solo({QStringLiteral("Muted Pad"), name(2), QStringLiteral("Off Synth"), name(2)}), std::nullopt);
    EXPECT_EQ(soloed(), QStringList{name(2)});
    EXPECT_EQ(linesStartingWith(QStringLiteral("[AX Solo] SKIP")),
              (QStringList{QStringLiteral("[AX Solo] SKIP 'Muted Pad' — muted (Mute=1), excluding from solo targets"),
                           QStringLiteral("[AX Solo] SKIP 'Off Synth' — powered off (On/Off=0), excluding from solo targets")}));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX Solo] solo=true — 1/4 matched: [\"T03\"]")));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX Solo] verified 1/1 tracks soloed")));
}

TEST_F(SoloControlTest, FailsWhenEveryTargetIsMutedOrOff)
{
    EXPECT_EQ(solo({QStringLiteral("Off Synth"), QStringLiteral("Muted Pad")}),
              BounceError::soloFailed(QStringLiteral("tracks not found in Logic: Muted Pad, Off Synth")));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX Solo] FAIL: 0/2 tracks matched in AX tree — Muted Pad, Off Synth")));
    EXPECT_TRUE(soloed().isEmpty());
    EXPECT_FALSE(logs.contains(QStringLiteral("[AX Solo] dispatched 0 CGEvent clicks")));
}

TEST_F(SoloControlTest, IgnoredClicksRunTheScriptForTheMissingNamesOnly)
{
    trackListKnobs([](qv::SimTrackListKnobs &k) { k.ignoresClicks = true; });
    setSolo(1, true);
    const QStringList targets = names({1, kQuotedRow, 34});

    EXPECT_EQ(solo(targets), std::nullopt);
    EXPECT_EQ(soloed(), targets);
    EXPECT_EQ(scriptsRun(), 1u);
    EXPECT_EQ(misclicks(), 0u);
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX Solo] 'T02' already in desired state (value=1)")));
    EXPECT_TRUE(logs.contains(QStringLiteral(R"([SE-FALLBACK] CGEvent path soloed 1/3 targets, missing ["Vox "Lead" \ Dbl", "T35"] — invoking System Events fallback)")));
    EXPECT_TRUE(logs.contains(QStringLiteral("[SE-FALLBACK] System Events script completed")));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX Solo] verified 3/3 tracks soloed")));
}

TEST_F(SoloControlTest, AListThatNeverSettlesFailsAfterTwoAttempts)
{
    trackListKnobs([](qv::SimTrackListKnobs &k) { k.neverSettles = true; });
    EXPECT_EQ(solo(names({2})), BounceError::soloFailed(QStringLiteral("track list did not stabilize after two Cmd+Up attempts")));
    EXPECT_EQ(linesStartingWith(QStringLiteral("[Scroll] scroll-to-top:")).size(), 2);
    EXPECT_EQ(linesStartingWith(QStringLiteral("[Scroll] WARNING: first-row Y did not stabilize within 1.5s")).size(), 2);
    EXPECT_TRUE(logs.contains(QStringLiteral("[Scroll] first-row not stable after first attempt — retrying focus-click + Cmd+Up")));
    EXPECT_TRUE(logs.contains(QStringLiteral("[Scroll] ABORT: track list position did not stabilize within 3s")));
    EXPECT_TRUE(soloed().isEmpty());
}

// A solo succeeds only when every target it can read is soloed and nothing else is.
class VerificationTest;
struct Verification {
    const char *name;
    std::function<void(VerificationTest &)> setup;
    std::vector<int> targets;
    std::optional<BounceError> result;
    std::vector<int> soloed;
    quint64 scripts;
};

void PrintTo(const Verification &verification, std::ostream *out)
{
    *out << verification.name;
}

class VerificationTest : public SoloControlTest, public ::testing::WithParamInterface<Verification> {
public:
    using SoloControlTest::setSolo;
    using SoloControlTest::trackListKnobs;
};

const Verification kVerifications[] = {
    // One soloed target of three used to count as success; the stem would have missed two tracks.
    {"oneOfThreeSoloed",
     [](VerificationTest &t) {
         t.trackListKnobs([](qv::SimTrackListKnobs &k) { k.stuckSolos = {QStringLiteral("T06"), QStringLiteral("T05")}; });
     },
     {5, 3, 4}, BounceError::soloFailed(QStringLiteral("tracks not soloed after click: T05, T06")), {3}, 1},
    {"anotherRowSoloed", [](VerificationTest &t) { t.setSolo(19, true); }, {3},
     BounceError::soloFailed(QStringLiteral("other tracks soloed: T20")), {3, 19}, 0},
};

TEST_P(VerificationTest, DecidesOnTheSimulatorsSoloStates)
{
    GetParam().setup(*this);
    EXPECT_EQ(solo(names(GetParam().targets)), GetParam().result);
    EXPECT_EQ(soloed(), names(GetParam().soloed));
    EXPECT_EQ(scriptsRun(), GetParam().scripts);
    EXPECT_EQ(misclicks(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, VerificationTest, ::testing::ValuesIn(kVerifications),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SoloControlTest, AFailedScriptIsLoggedAndTheRecountDecides)
{
    trackListKnobs([](qv::SimTrackListKnobs &k) { k.ignoresClicks = true; });
    world.mac.configure([](qv::SimKnobs &k) {
        k.guiScriptingRefusal = qv::SimScriptRefusal{-1719, QStringLiteral("not allowed assistive access")};
    });
    EXPECT_EQ(solo(names({3})), BounceError::soloFailed(QStringLiteral("tracks not soloed after click: T04")));
    EXPECT_TRUE(logs.contains(QStringLiteral(
        "[SE-FALLBACK] System Events script error: executionFailed(code: -1719, message: \"not allowed assistive access\")")));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX Solo] FAIL: tracks not soloed after CGEvent + SE fallback — T04")));
    EXPECT_TRUE(soloed().isEmpty());
}

TEST_F(SoloControlTest, SwitchingSolosOffIsNotVerified)
{
    setSolo(3, true);
    setSolo(20, true);
    EXPECT_EQ(controller.soloTracks(names({20}), false, bridge), std::nullopt);
    EXPECT_EQ(soloed(), names({3}));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SOLO-STATES]   'T04' solo=1")));
    EXPECT_EQ(linesStartingWith(QStringLiteral("[AX Solo] verified")), QStringList());

    EXPECT_EQ(controller.soloTracks({}, true, bridge), std::nullopt);
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX Solo] solo=true — 0/0 matched: []")));
    EXPECT_EQ(controller.soloTracks({QStringLiteral("Nowhere")}, false, bridge), std::nullopt);
    EXPECT_EQ(solo({QStringLiteral("Nowhere"), QStringLiteral("Elsewhere")}),
              BounceError::soloFailed(QStringLiteral("tracks not found in Logic: Elsewhere, Nowhere")));
}

// Logic too busy to list its rows: nothing can be soloed, and a bounce
// started now would hold every track of the project.
TEST_F(SoloControlTest, RowsThatCannotBeReadFailASoloRequest)
{
    world.node(window.header()).compute(QStringLiteral("AXChildren"), [] { return qv::AXValue(); });
    EXPECT_EQ(solo(names({5, 2})), BounceError::soloFailed(QStringLiteral("tracks not found in Logic: T03, T06")));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX Solo] No children in Tracks header")));
    EXPECT_EQ(controller.soloTracks(names({2}), false, bridge), std::nullopt) << "nothing to switch off";
    EXPECT_TRUE(soloed().isEmpty());
}

TEST_F(SoloControlTest, RefusesWithoutLogicOrAccessibility)
{
    world.mac.configure([](qv::SimKnobs &k) { k.trusted = false; });
    EXPECT_EQ(solo(names({3})), BounceError(BounceError::Kind::automationPermissionDenied));
    EXPECT_EQ(logs.messages(), QStringList{QStringLiteral("[AX Solo] AX permission denied (.apiDisabled)")});
    EXPECT_EQ(world.mac.workspace().frontmostApplication(), world.mac.workspace().currentApplication());

    world.logic.quit();
    EXPECT_EQ(solo(names({3})), BounceError::appleScriptFailed(QStringLiteral("Logic Pro not running")));
    controller.clearAll();
    EXPECT_EQ(logs.messages().mid(1), QStringList{QStringLiteral("[AX Solo] Logic Pro not running")});
}

TEST_F(SoloControlTest, ClearAllGivesUpOnAStuckCheckboxAfterThreePasses)
{
    trackListKnobs([](qv::SimTrackListKnobs &k) { k.stuckSolos = {QStringLiteral("T08")}; });
    setSolo(2, true);
    setSolo(7, true);
    controller.clearAll();
    EXPECT_EQ(soloed(), names({7}));
    EXPECT_EQ(linesStartingWith(QStringLiteral("[AX Solo] clearAll pass")).filter(QStringLiteral(": clearing")),
              (QStringList{QStringLiteral("[AX Solo] clearAll pass 1: clearing 2 soloed tracks: [\"T03\", \"T08\"]"),
                           QStringLiteral("[AX Solo] clearAll pass 2: clearing 1 soloed tracks: [\"T08\"]"),
                           QStringLiteral("[AX Solo] clearAll pass 3: clearing 1 soloed tracks: [\"T08\"]")}));
    EXPECT_EQ(linesStartingWith(QStringLiteral("[AX Solo] clearAll pass")).filter(QStringLiteral("click 'T08'")).size(), 3);
    EXPECT_EQ(logs.messages().last(), QStringLiteral("[AX Solo] clearAll: done"));
    EXPECT_EQ(misclicks(), 0u);
}

// Rows scrolled above the list still lie inside the window, under its
// toolbars; they are scrolled back before their click instead of clicked there.
TEST_F(SoloControlTest, ClearAllBringsBackRowsHiddenAboveTheList)
{
    for (const int row : {10, 20, 39}) {
        setSolo(row, true);
    }
    list().setScrollOffset(518);
    ASSERT_GT(rowCenter(10).y(), 25) << "inside the window";
    ASSERT_LT(rowCenter(10).y(), list().viewport().top());

    controller.clearAll();
    EXPECT_TRUE(soloed().isEmpty());
    EXPECT_EQ(misclicks(), 0u);
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX Solo] clearAll: nothing soloed (pass 2) — done")));
}

TEST_F(SoloControlTest, ClearAllWithoutATrackListLeavesLogicInFront)
{
    world.logic.closeProject();
    controller.clearAll();
    EXPECT_EQ(logs.messages(), QStringList{QStringLiteral("[AX Solo] clearAll pass 1: no Tracks header found")});
    EXPECT_EQ(world.mac.workspace().frontmostApplication()->pid, world.logicPid());
}

TEST(SoloScript, EscapesNamesAsAppleScriptStrings)
{
    EXPECT_EQ(qv::SoloControl::soloScript({}, true), QString());
    const QStringList lines =
        qv::SoloControl::soloScript({QStringLiteral(R"(Vox "Lead")"), QStringLiteral(R"(C:\Bus\)")}, false).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 46);
    EXPECT_EQ(lines[0], QStringLiteral("tell application \"System Events\""));
    EXPECT_EQ(lines[26], QStringLiteral(R"(        set targetNames to {"Vox \"Lead\"", "C:\\Bus\\"})"));
    EXPECT_EQ(lines[27], QStringLiteral("        set wantSolo to 0"));
    EXPECT_EQ(lines[45], QStringLiteral("end tell"));
    EXPECT_FALSE(lines.contains(QStringLiteral("                    exit repeat"))) << "every row of a name is soloed";
}

} // namespace
