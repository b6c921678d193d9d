#include "platform/strandexecutor.h"
#include "platform/threadaffinity.h"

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

// Records failures instead of aborting, for the length of one test.
struct Affinity : testing::Test {
    qv::affinity::FailureHandler previous = nullptr;
    void SetUp() override
    {
        g_failures.clear();
        previous = qv::affinity::setFailureHandler(&recordFailure);
    }
    void TearDown() override { qv::affinity::setFailureHandler(previous); }
};

TEST_F(Affinity, AnObjectsEntryPointPassesOnItsThreadAndFailsOnAnother)
{
    QObject object;
    qv::affinity::checkObjectThread(object, "onItsThread");
    std::thread([&] { qv::affinity::checkObjectThread(object, "fromAWorker"); }).join();

    EXPECT_EQ(g_failures, std::vector<std::string>{"fromAWorker"});
}

TEST_F(Affinity, AStrandsReadPassesOnTheStrandAndFailsElsewhere)
{
    qv::StrandExecutor strand;
    qv::runOn(strand, [&] { qv::affinity::checkExecutor(strand, "onTheStrand"); });
    qv::affinity::checkExecutor(strand, "fromTheTestThread");

    EXPECT_EQ(g_failures, std::vector<std::string>{"fromTheTestThread"});
}

TEST(AffinityChecks, AreOnInTheBuildTheTestsRun)
{
#ifndef QUAVERLAY_AFFINITY_CHECKS
    FAIL() << "the tests must build with the thread checks";
#endif
}

} // namespace
