#include "platform/eventloopexecutor.h"
#include "platform/guiroundtrip.h"
#include "platform/strandexecutor.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stop_token>
#include <thread>

namespace {

struct RoundTrip : testing::Test {
    QObject context;
    qv::EventLoopExecutor gui{context};
    qv::StrandExecutor worker;

    // Lets the worker finish what it was given, then runs what came back.
    void settle()
    {
        qv::runOn(worker, [] {});
        QCoreApplication::processEvents();
    }
};

TEST_F(RoundTrip, WorksOffTheGuiThreadThenResumesOnItWithTheResult)
{
    QObject guard;
    std::optional<std::thread::id> workedOn;
    std::optional<int> resumedWith;
    QThread *resumedOn = nullptr;

    qv::runThenResume(
        worker, gui, &guard,
        [&] {
            workedOn = std::this_thread::get_id();
            return 42;
        },
        [&](int value) {
            resumedWith = value;
            resumedOn = QThread::currentThread();
        });
    settle();

    ASSERT_TRUE(workedOn.has_value());
    EXPECT_NE(*workedOn, std::this_thread::get_id());
    EXPECT_EQ(resumedWith, 42);
    EXPECT_EQ(resumedOn, context.thread());
}

TEST_F(RoundTrip, AGuardGoneWhileTheWorkRanIsNotCalledBack)
{
    auto guard = std::make_unique<QObject>();
    bool worked = false;
    bool resumed = false;

    qv::runThenResume(worker, gui, guard.get(), [&] { worked = true; }, [&] { resumed = true; });
    qv::runOn(worker, [] {});
    guard.reset();
    QCoreApplication::processEvents();

    EXPECT_TRUE(worked);
    EXPECT_FALSE(resumed);
}

TEST_F(RoundTrip, AStopBeforeTheWorkStartsSkipsItAndAStopAfterSkipsTheContinuation)
{
    QObject guard;
    std::stop_source early;
    early.request_stop();
    bool earlyWorked = false;
    qv::runThenResume(worker, gui, &guard, early.get_token(), [&] { earlyWorked = true; }, [] {});

    std::stop_source late;
    bool lateWorked = false;
    bool lateResumed = false;
    qv::runThenResume(
        worker, gui, &guard, late.get_token(),
        [&] {
            lateWorked = true;
            late.request_stop();
        },
        [&] { lateResumed = true; });
    settle();

    EXPECT_FALSE(earlyWorked);
    EXPECT_TRUE(lateWorked);
    EXPECT_FALSE(lateResumed);
}

} // namespace
