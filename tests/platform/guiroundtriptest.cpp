#include "platform/eventloopexecutor.h"
#include "platform/guiroundtrip.h"
#include "platform/strandexecutor.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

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

TEST_F(RoundTrip, AGuardedPostRunsOnTheGuiThreadOnlyWhileItsGuardLives)
{
    QObject kept;
    auto gone = std::make_unique<QObject>();
    // What a worker that cannot know whether the object still lives is handed:
    // the guard made here, on the object's thread.
    const QPointer<const QObject> goneGuard(gone.get());
    QThread *ranOn = nullptr;
    bool goneRan = false;

    qv::runOn(worker, [&] {
        qv::postGuarded(gui, &kept, [&] { ranOn = QThread::currentThread(); });
        qv::postGuarded(gui, goneGuard, [&] { goneRan = true; });
    });
    gone.reset();
    QCoreApplication::processEvents();

    EXPECT_EQ(ranOn, context.thread());
    EXPECT_FALSE(goneRan);
}

TEST_F(RoundTrip, RunHereOrPostRunsAtOnceOnTheGuiThreadAndPostsGuardedFromAnother)
{
    auto guard = std::make_unique<QObject>();
    std::vector<std::string> ran;

    qv::runHereOrPostGuarded(gui, guard.get(), [&] { ran.emplace_back("here"); });
    EXPECT_EQ(ran, std::vector<std::string>{"here"});

    qv::runOn(worker, [&] { qv::runHereOrPostGuarded(gui, guard.get(), [&] { ran.emplace_back("posted"); }); });
    EXPECT_EQ(ran, std::vector<std::string>{"here"}) << "not before the GUI thread gets to it";
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"here", "posted"}));

    qv::runOn(worker, [&] { qv::runHereOrPostGuarded(gui, guard.get(), [&] { ran.emplace_back("dropped"); }); });
    guard.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"here", "posted"}));
}

} // namespace
