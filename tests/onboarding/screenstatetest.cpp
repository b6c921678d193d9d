#include "automation/importstate.h"
#include "model/apperror.h"
#include "onboarding/accessibilityscreenstate.h"
#include "onboarding/importstatusrow.h"
#include "onboarding/instructionspage.h"
#include "onboarding/logicprojectscreenstate.h"
#include "onboarding/onboardingframe.h"
#include "onboarding/onboardingorder.h"
#include "screenprinter.h"
#include "ui/symbolicons.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Icon = LogicProjectScreenState::StatusIcon;

TEST(OnboardingOrderTest, TheWelcomeWithoutADotThenFourScreensWithTheirDots)
{
    using Screen = OnboardingScreen;
    const QList<std::pair<Screen, bool>> expected{{Screen::welcome, false},
                                                  {Screen::accessibility, true},
                                                  {Screen::logicProject, true},
                                                  {Screen::instructions, true},
                                                  {Screen::setUpStems, true}};
    QList<std::pair<Screen, bool>> steps;
    for (const OnboardingOrder::Step &step : OnboardingOrder::kSteps) {
        steps.append({step.screen, step.hasDot});
    }
    EXPECT_EQ(steps, expected);
}

TEST(OnboardingFrameTest, DrawsEachPlaceAsItsStepSaysAndTheWelcomeBeyondTheLastOrFirst)
{
    for (int place = 0; place < OnboardingOrder::size(); ++place) {
        const OnboardingOrder::Step step = OnboardingOrder::kSteps[place];
        EXPECT_EQ(OnboardingFrame::of(place), (OnboardingFrame{step.screen, step.hasDot})) << place;
    }
    for (const int beyond : {OnboardingOrder::size(), OnboardingOrder::size() + 1, -1}) {
        EXPECT_EQ(OnboardingFrame::of(beyond), (OnboardingFrame{OnboardingScreen::welcome, false})) << beyond;
    }
}

TEST(AccessibilityScreenStateTest, TheGrantedLineReplacesTheRequest)
{
    EXPECT_EQ(AccessibilityScreenState::of(false), (AccessibilityScreenState{false, true}));
    EXPECT_EQ(AccessibilityScreenState::of(true), (AccessibilityScreenState{true, false}));
}

TEST(ImportStatusRowTest, ShowsWhereTheImportStands)
{
    using Mark = ImportStatusRow::Mark;
    const QList<std::pair<ImportState, ImportStatusRow>> cases{
        {ImportState::idle(), {}},
        {ImportState::importing(),
         {true, Mark::importing, QStringLiteral("Importing tracks from Logic…"), ColorRole::secondary}},
        {ImportState::success({ImportedTrack(), ImportedTrack()}),
         {true, Mark::success, QStringLiteral("2 tracks found"), ColorRole::primary}},
        {ImportState::success({}), {true, Mark::success, QStringLiteral("0 tracks found"), ColorRole::primary}},
        {ImportState::failure(AppError::appUpdateRequired(QStringLiteral("2.0"))),
         {true, Mark::failure, QStringLiteral("Track import failed — is Logic open with a project?"),
          ColorRole::secondary}},
    };
    for (const auto &[state, row] : cases) {
        EXPECT_EQ(ImportStatusRow::of(state), row) << int(state.kind());
    }
}

struct LogicProjectCase {
    const char *name;
    LogicDetectionStatus status;
    std::optional<QString> error;
    LogicProjectScreenState shown;

    friend void PrintTo(const LogicProjectCase &logicCase, std::ostream *out) { *out << logicCase.name; }
};

class LogicProjectScreenStateTest : public testing::TestWithParam<LogicProjectCase> {};

TEST_P(LogicProjectScreenStateTest, ShowsWhatTheDetectionFound)
{
    EXPECT_EQ(LogicProjectScreenState::of(GetParam().status, GetParam().error), GetParam().shown);
}

const QString kWaiting = QStringLiteral("Waiting for Logic Pro…");
const QString kDetected = QStringLiteral("Logic Pro detected");
const QString kNoProject = QStringLiteral("Logic is open but no project is loaded — open a session first.");

const QString kNoName = QStringLiteral("Project: ");

INSTANTIATE_TEST_SUITE_P(
    Statuses, LogicProjectScreenStateTest,
    testing::Values(
        LogicProjectCase{"Waiting", LogicDetectionStatus::waiting(), std::nullopt,
                         {Icon::spinner, kWaiting, ColorRole::secondary, kNoName, false, std::nullopt, false}},
        LogicProjectCase{"LogicRunning", LogicDetectionStatus::logicRunning(), std::nullopt,
                         {Icon::checkmark, kDetected, ColorRole::primary, kNoName, false, std::nullopt, true}},
        LogicProjectCase{"LogicRunningAfterAFailedContinue", LogicDetectionStatus::logicRunning(), kNoProject,
                         {Icon::checkmark, kDetected, ColorRole::primary, kNoName, false, kNoProject, true}},
        // Logic quit after the failed "Continue": the error stays, the button goes.
        LogicProjectCase{"WaitingWithTheErrorKept", LogicDetectionStatus::waiting(), kNoProject,
                         {Icon::spinner, kWaiting, ColorRole::secondary, kNoName, false, kNoProject, false}},
        LogicProjectCase{"ProjectDetected", LogicDetectionStatus::projectDetected(QStringLiteral("Midnight Drive")),
                         std::nullopt,
                         {Icon::checkmark, kDetected, ColorRole::primary, QStringLiteral("Project: Midnight Drive"), true,
                          std::nullopt, false}},
        LogicProjectCase{"ProjectWithAnEmptyName", LogicDetectionStatus::projectDetected(QString()), std::nullopt,
                         {Icon::checkmark, kDetected, ColorRole::primary, kNoName, true, std::nullopt, false}}),
    [](const testing::TestParamInfo<LogicProjectCase> &info) { return std::string(info.param.name); });

TEST(InstructionsPageTest, ThreeNumberedStepsWithTipsOnTheFirstTwo)
{
    const QList<std::tuple<int, QString, std::optional<QString>>> expected{
        {1, QStringLiteral("Prepare your Logic Project"), QStringLiteral("Bounce Format")},
        {2, QStringLiteral("Set your Stem Groups"), QStringLiteral("Track Stacks")},
        {3, QStringLiteral("Bounce"), std::nullopt},
    };
    QList<std::tuple<int, QString, std::optional<QString>>> shown;
    for (const InstructionsPage::Step &step : InstructionsPage::steps()) {
        shown.append({step.number, step.title,
                      step.tip ? std::optional<QString>(step.tip->title) : std::optional<QString>()});
    }
    EXPECT_EQ(shown, expected);
}

TEST(InstructionsPageTest, EverySymbolHasAPicture)
{
    for (const InstructionsPage::Step &step : InstructionsPage::steps()) {
        EXPECT_FALSE(SymbolIcons::pixmap(step.symbol, std::nullopt, 16, 1.0).isNull()) << step.number;
        if (step.tip) {
            EXPECT_FALSE(SymbolIcons::pixmap(step.tip->symbol, std::nullopt, 16, 1.0).isNull())
                << step.number;
        }
    }
}

TEST(InstructionsPageTest, TheLinkNamesTheHostOfTheFaqItOpens)
{
    EXPECT_EQ(InstructionsPage::faqLinkText(), QStringLiteral("Full FAQ at quaverlay.example"));
    EXPECT_TRUE(InstructionsPage::faqLinkText().endsWith(InstructionsPage::kFaqUrl.host()));
}

} // namespace
} // namespace qv::test
