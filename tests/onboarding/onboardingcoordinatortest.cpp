#include "coordinatorfixture.h"

#include <QSignalSpy>

namespace qv::test {
namespace {

using OnboardingCoordinatorTest = CoordinatorFixture;

TEST_F(OnboardingCoordinatorTest, FirstLaunchStartsAtWelcomeAndLaterLaunchesAfterIt)
{
    EXPECT_EQ(coordinator->currentScreen(), OnboardingScreen::welcome);
    EXPECT_FALSE(coordinator->isComplete());
    EXPECT_EQ(coordinator->logicStatus(), LogicDetectionStatus::waiting());
    EXPECT_FALSE(coordinator->accessibilityGranted());

    QSignalSpy completed(coordinator.get(), &OnboardingCompletion::isCompleteChanged);
    coordinator->complete();
    EXPECT_TRUE(coordinator->isComplete());
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(defaults.value(QStringLiteral("onboardingComplete")), QVariant(true));

    const auto nextLaunch = makeCoordinator();
    EXPECT_EQ(nextLaunch->currentScreen(), OnboardingScreen::accessibility);
    EXPECT_FALSE(nextLaunch->isComplete());
}

TEST_F(OnboardingCoordinatorTest, AdvanceFromAScreenNoLongerShownChangesNothing)
{
    QSignalSpy moved(coordinator.get(), &OnboardingCoordinator::currentScreenIndexChanged);
    coordinator->advance(OnboardingScreen::welcome);
    coordinator->advance(OnboardingScreen::welcome);
    coordinator->advance(OnboardingScreen::logicProject);

    EXPECT_EQ(coordinator->currentScreen(), OnboardingScreen::accessibility);
    EXPECT_EQ(moved.count(), 1);
}

} // namespace
} // namespace qv::test
