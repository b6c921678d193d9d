#include "platform/linux/qprocesslauncher.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

TEST(QProcessLauncherTest, RunWaitsForTheExitStatusOrReportsTheStartError)
{
    QProcessLauncher launcher;
    const ProcessOutcome exited = launcher.run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")});
    EXPECT_TRUE(exited.started());
    EXPECT_EQ(exited.exitStatus, 3);

    const ProcessOutcome missing = launcher.run(QStringLiteral("/nonexistent/tool"), {});
    EXPECT_FALSE(missing.started());
}

TEST(QProcessLauncherTest, StartDetachedReportsOnlyAStartError)
{
    QProcessLauncher launcher;
    EXPECT_EQ(launcher.startDetached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")}), std::nullopt);
    const std::optional<QString> error = launcher.startDetached(QStringLiteral("/nonexistent/tool"), {});
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->isEmpty());
}

} // namespace
} // namespace qv
