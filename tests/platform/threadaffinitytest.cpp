#include "platform/strandexecutor.h"
#include "platform/threadaffinity.h"

#include <QtGlobal>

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

// What no test and no debug build gets past.
TEST(AffinityFailure, ByDefaultEndsTheProgramNamingTheEntryPoint)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The handler in force, left in place.
    const qv::affinity::FailureHandler installed = qv::affinity::setFailureHandler(nullptr);
    qv::affinity::setFailureHandler(installed);
    ASSERT_EQ(installed, &qv::affinity::stopProgram) << "the tests run with the default";

    EXPECT_DEATH(
        {
            QObject object;
            std::thread([&] { qv::affinity::checkObjectThread(object, "fromAWorker"); }).join();
        },
        "Called on the wrong thread: fromAWorker");
}

struct Message {
    QtMsgType type;
    std::string text;
};
std::vector<Message> g_messages;

void recordMessage(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    g_messages.push_back({type, text.toStdString()});
}

// What a release build of the program does instead: the batch goes on.
TEST(AffinityFailure, LoggingNamesTheEntryPointAndTheCallGoesOn)
{
    g_messages.clear();
    const QtMessageHandler previousMessages = qInstallMessageHandler(&recordMessage);
    const qv::affinity::FailureHandler previous = qv::affinity::setFailureHandler(&qv::affinity::logAndContinue);
    QObject object;
    bool wentOn = false;

    std::thread([&] {
        qv::affinity::checkObjectThread(object, "fromAWorker");
        wentOn = true;
    }).join();
    qv::affinity::setFailureHandler(previous);
    qInstallMessageHandler(previousMessages);

    EXPECT_TRUE(wentOn);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0].type, QtCriticalMsg);
    EXPECT_EQ(g_messages[0].text, "Called on the wrong thread: fromAWorker");
}

} // namespace
