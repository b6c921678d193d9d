#include "flowfixture.h"
#include "polllogline.h"

#include <QSignalSpy>

namespace qv::test {
namespace {

class OnboardingFlowTest : public FlowFixture {
protected:
    // What the accessibility poll wrote: one line per trust check, and its status.
    QStringList axPollLines() { return systemLog.lines().filter(QStringLiteral("[AXPoll]")); }
};

TEST_F(OnboardingFlowTest, FirstLaunchUntrustedPromptsOnceAndWaitsOnTheAccessibilityScreen)
{
    setTrusted(false);
    const auto flow = makeFlow();
    QTest::qWait(20);
    EXPECT_EQ(screen(), OnboardingScreen::welcome);
    EXPECT_EQ(mac().accessibility().trustPrompts(), 0);

    flow->getStarted();
    ASSERT_TRUE(qv::test::waitUntil([&] { return systemLog.lines().count(QStringLiteral("[AXPoll] rawCode=-25211 trusted=0")) >= 3; }));
    EXPECT_EQ(screen(), OnboardingScreen::accessibility);
    EXPECT_EQ(mac().accessibility().trustPrompts(), 1);
    EXPECT_FALSE(coordinator().accessibilityGranted());
}

TEST_F(OnboardingFlowTest, AlreadyTrustedPassesTheAccessibilityScreenWithoutPrompt)
{
    completedBefore();
    logic().quit();
    const auto flow = makeFlow();
    EXPECT_EQ(screen(), OnboardingScreen::accessibility);

    ASSERT_TRUE(qv::test::waitUntil([&] { return screen() == OnboardingScreen::logicProject; }));
    EXPECT_EQ(mac().accessibility().trustPrompts(), 0);
    EXPECT_TRUE(coordinator().accessibilityGranted());
}

TEST_F(OnboardingFlowTest, PermissionGrantedInSettingsMovesOnWithoutAPress)
{
    completedBefore();
    logic().quit();
    setTrusted(false);
    const auto flow = makeFlow();
    ASSERT_TRUE(qv::test::waitUntil([&] { return systemLog.lines().size() >= 3; }));
    EXPECT_EQ(screen(), OnboardingScreen::accessibility);

    QSignalSpy granted(&coordinator(), &OnboardingCoordinator::accessibilityGrantedChanged);
    setTrusted(true);
    ASSERT_TRUE(qv::test::waitUntil([&] { return screen() == OnboardingScreen::logicProject; }));
    // Leaving the screen ended its poll: over a few of its intervals, with the
    // trust withdrawn again, no trust check is logged and no status written.
    const QStringList pollLines = axPollLines();
    setTrusted(false);
    QTest::qWait(20);
    EXPECT_EQ(axPollLines(), pollLines);
    EXPECT_EQ(granted.count(), 1);
    EXPECT_TRUE(coordinator().accessibilityGranted());
    EXPECT_EQ(systemLog.lines().count(kPollStarted), 1);
    EXPECT_EQ(screen(), OnboardingScreen::logicProject);
}

TEST_F(OnboardingFlowTest, CheckAgainAndThePollFinishingTogetherMoveOnce)
{
    completedBefore();
    logic().quit();
    setTrusted(false);
    const auto flow = makeFlow();
    automation.hold();
    ASSERT_TRUE(qv::test::waitUntil([&] { return automation.heldCount() >= 1; }));

    flow->checkAgain();
    setTrusted(true);
    automation.release();
    ASSERT_TRUE(qv::test::waitUntil([&] { return screen() == OnboardingScreen::logicProject; }));
    QTest::qWait(30);
    EXPECT_EQ(screen(), OnboardingScreen::logicProject);
}

TEST_F(OnboardingFlowTest, FailedCheckAgainStaysAndShowsNothing)
{
    completedBefore();
    setTrusted(false);
    const auto flow = makeFlow();
    QSignalSpy errors(flow.get(), &OnboardingFlow::logicProjectErrorChanged);
    flow->checkAgain();
    QTest::qWait(20);

    EXPECT_EQ(screen(), OnboardingScreen::accessibility);
    EXPECT_FALSE(coordinator().accessibilityGranted());
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(OnboardingFlowTest, OpenPrivacySettingsOpensThePaneAndReplacesThePoll)
{
    completedBefore();
    setTrusted(false);
    const auto flow = makeFlow();
    ASSERT_TRUE(qv::test::waitUntil([&] { return systemLog.lines().contains(kPollStarted); }));

    flow->openPrivacySettings();
    EXPECT_EQ(mac().workspace().openedUrls(), QList<QUrl>({OnboardingFlow::kAccessibilityPaneUrl}));
    ASSERT_TRUE(qv::test::waitUntil([&] { return systemLog.lines().count(kPollStarted) == 2; }));
    QTest::qWait(30);
    const QStringList lines = systemLog.lines();
    EXPECT_EQ(lines.count(kPollStarted) - lines.count(kPollCancelled), 1) << "one poll left running";
    EXPECT_EQ(mac().accessibility().trustPrompts(), 2);
}

TEST_F(OnboardingFlowTest, LogicProjectScreenRaisesConsentPromptsThenDetectsTheProject)
{
    completedBefore();
    mac().configure([](SimKnobs &knobs) {
        knobs.automationRefusals.insert(QStringLiteral("Logic Pro"), SimScriptRefusal{-1743, QStringLiteral("Not authorized")});
    });
    QList<LogicDetectionStatus> statuses;
    QObject::connect(&coordinator(), &OnboardingCoordinator::logicStatusChanged,
                     [&] { statuses.append(coordinator().logicStatus()); });
    const auto flow = makeFlow();

    ASSERT_TRUE(qv::test::waitUntil([&] { return screen() == OnboardingScreen::instructions; }));
    EXPECT_EQ(statuses.last(), LogicDetectionStatus::projectDetected(logic().project().name));
    const QStringList lines = app.logLines();
    const auto consentEnd = lines.indexOf(QStringLiteral("[AutomationPermission] === requestAutomationPermission complete ==="));
    ASSERT_GE(consentEnd, 0);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.begin() + consentEnd, [](const QString &line) {
        return line.startsWith(QStringLiteral("[AutomationPermission] Logic Pro error: "));
    }));
    EXPECT_GT(lines.indexOf(QStringLiteral("[ProjectDetect] Logic PID: %1").arg(app.world.logicPid())), consentEnd)
        << "the detection starts once the consent request has returned";
}

TEST_F(OnboardingFlowTest, ContinueWithoutAProjectShowsTheMessageUntilTheNextPress)
{
    completedBefore();
    logic().quit();
    logic().launch(false);
    const auto flow = makeFlow();
    ASSERT_TRUE(qv::test::waitUntil([&] { return coordinator().logicStatus() == LogicDetectionStatus::logicRunning(); }));

    flow->continueWithProject();
    ASSERT_TRUE(qv::test::waitUntil([&] { return flow->logicProjectError().has_value(); }));
    EXPECT_EQ(flow->logicProjectError(), OnboardingFlow::kNoProjectError);

    logic().quit();
    ASSERT_TRUE(qv::test::waitUntil([&] { return coordinator().logicStatus() == LogicDetectionStatus::waiting(); }));
    EXPECT_EQ(flow->logicProjectError(), OnboardingFlow::kNoProjectError);

    logic().launch(true);
    automation.hold();
    flow->continueWithProject();
    EXPECT_EQ(flow->logicProjectError(), std::nullopt) << "cleared at the press";
    automation.release();
    ASSERT_TRUE(qv::test::waitUntil([&] { return screen() == OnboardingScreen::instructions; }));
}

TEST_F(OnboardingFlowTest, TwoWindowsOnOneCoordinatorVisitEveryScreenOnce)
{
    QList<std::optional<OnboardingScreen>> visited;
    QObject::connect(&coordinator(), &OnboardingCoordinator::currentScreenIndexChanged,
                     [&] { visited.append(screen()); });
    const auto first = makeFlow();
    const auto second = makeFlow();

    first->getStarted();
    second->getStarted();
    ASSERT_TRUE(qv::test::waitUntil([&] { return screen() == OnboardingScreen::instructions; }));
    first->finishInstructions();
    second->finishInstructions();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !coordinator().suggestedGroups().isEmpty(); }));
    second->finishSetUp();
    first->finishSetUp();

    EXPECT_EQ(visited, QList<std::optional<OnboardingScreen>>({OnboardingScreen::accessibility,
                                                               OnboardingScreen::logicProject,
                                                               OnboardingScreen::instructions,
                                                               OnboardingScreen::setUpStems}));
    EXPECT_TRUE(coordinator().isComplete());
}

TEST_F(OnboardingFlowTest, AWindowClosedMidTurnMidPauseOrMidConsentIsNotCalledBack)
{
    completedBefore();
    setTrusted(false);
    auto flow = makeFlow();
    automation.hold();
    ASSERT_TRUE(qv::test::waitUntil([&] { return automation.heldCount() >= 1; }));
    flow.reset();
    setTrusted(true);
    automation.release();
    QTest::qWait(30);
    EXPECT_EQ(screen(), OnboardingScreen::accessibility) << "closed mid-turn";

    flow = makeFlow();
    ASSERT_TRUE(qv::test::waitUntil([&] { return screen() == OnboardingScreen::logicProject; }));
    automation.hold();
    ASSERT_TRUE(qv::test::waitUntil([&] { return automation.heldCount() >= 1; }));
    QSignalSpy statuses(&coordinator(), &OnboardingCoordinator::logicStatusChanged);
    flow.reset();
    automation.release();
    QTest::qWait(30);
    EXPECT_EQ(statuses.count(), 0) << "closed mid-consent-request: no detection started";

    timings.projectPause = std::chrono::milliseconds(300);
    flow = makeFlow();
    ASSERT_TRUE(qv::test::waitUntil([&] { return coordinator().logicStatus().kind() == LogicDetectionStatus::Kind::projectDetected; }));
    flow.reset();
    QTest::qWait(400);
    EXPECT_EQ(screen(), OnboardingScreen::logicProject) << "closed mid-pause";
}

} // namespace
} // namespace qv::test
