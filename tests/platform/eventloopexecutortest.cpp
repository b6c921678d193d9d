#include "platform/eventloopexecutor.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

TEST(EventLoopExecutor, RunsTasksQueuedAndInOrderOnTheContextsThread)
{
    QObject context;
    qv::EventLoopExecutor executor(context);
    std::vector<int> order;

    executor.post([&] { order.push_back(1); });
    std::thread([&] { executor.post([&] { order.push_back(2); }); }).join();
    executor.post([&] {
        order.push_back(3);
        EXPECT_EQ(QThread::currentThread(), context.thread());
        executor.post([&] { order.push_back(5); });
        order.push_back(4);
    });

    EXPECT_TRUE(order.empty()) << "nothing runs inside post";
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(EventLoopExecutor, RunsOnCurrentThreadOnlyOnTheContextsThread)
{
    QObject context;
    qv::EventLoopExecutor executor(context);
    bool fromOtherThread = true;

    std::thread([&] { fromOtherThread = executor.runsOnCurrentThread(); }).join();

    EXPECT_TRUE(executor.runsOnCurrentThread());
    EXPECT_FALSE(fromOtherThread);
}

TEST(EventLoopExecutor, DropsTasksOnceTheContextHasGone)
{
    auto context = std::make_unique<QObject>();
    qv::EventLoopExecutor executor(*context);
    int ran = 0;
    executor.post([&] { ++ran; });

    context.reset();
    executor.post([&] { ++ran; });
    QCoreApplication::processEvents();

    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(executor.runsOnCurrentThread());
}
