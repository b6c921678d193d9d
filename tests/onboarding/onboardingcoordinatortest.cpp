#include "coordinatorfixture.h"

#include "onboarding/onboardingscreen.h"

#include <QSignalSpy>

namespace qv::test {
namespace {

using OnboardingCoordinatorTest = CoordinatorFixture;

TEST_F(OnboardingCoordinatorTest, FirstLaunchStartsAtWelcomeAndLaterLaunchesAfterIt)
{
    EXPECT_EQ(coordinator->currentScreenIndex(), welcomeScreen);
    EXPECT_FALSE(coordinator->isComplete());
    EXPECT_EQ(coordinator->logicStatus(), LogicDetectionStatus::waiting());
    EXPECT_FALSE(coordinator->accessibilityGranted());

    QSignalSpy completed(coordinator.get(), &OnboardingCompletion::isCompleteChanged);
    coordinator->complete();
    EXPECT_TRUE(coordinator->isComplete());
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(defaults.value(QStringLiteral("onboardingComplete")), QVariant(true));

    const auto nextLaunch = makeCoordinator();
    EXPECT_EQ(nextLaunch->currentScreenIndex(), accessibilityScreen);
    EXPECT_FALSE(nextLaunch->isComplete());
}

TEST_F(OnboardingCoordinatorTest, AdvanceFromAScreenNoLongerShownChangesNothing)
{
    QSignalSpy moved(coordinator.get(), &OnboardingCoordinator::currentScreenIndexChanged);
    coordinator->advance(welcomeScreen);
    coordinator->advance(welcomeScreen);
    coordinator->advance(logicProjectScreen);

    EXPECT_EQ(coordinator->currentScreenIndex(), accessibilityScreen);
    EXPECT_EQ(moved.count(), 1);
}

} // namespace
} // namespace qv::test
