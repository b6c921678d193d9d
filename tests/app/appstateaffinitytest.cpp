#include "app/appstate.h"
#include "platform/threadaffinity.h"
#include "support/appworld.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> g_failures;

void recordFailure(const char *where)
{
    g_failures.emplace_back(where);
}

} // namespace

// A GUI-only entry point called from a worker fails at once, instead of racing
// with the GUI thread in use.
TEST(AppStateAffinity, AGuiOnlyEntryPointCalledFromAWorkerFails)
{
    qv::test::AppWorld world;
    qv::AppState &app = world.app();
    g_failures.clear();
    const qv::affinity::FailureHandler previous = qv::affinity::setFailureHandler(&recordFailure);

    app.setCurrentSession(app.currentSession());
    std::thread([&] { app.setCurrentSession(app.currentSession()); }).join();
    qv::affinity::setFailureHandler(previous);

    ASSERT_EQ(g_failures.size(), 1u);
    EXPECT_NE(g_failures.front().find("AppState::setCurrentSession"), std::string::npos) << g_failures.front();
}
