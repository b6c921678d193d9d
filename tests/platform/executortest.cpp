#include "platform/inlineexecutor.h"
#include "platform/strandexecutor.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(StrandExecutor, RunsTasksInOrderOnOneOtherThread)
{
    std::vector<int> order;
    std::thread::id worker;
    {
        qv::StrandExecutor strand;
        for (int i = 0; i < 50; ++i) {
            strand.post([&, i] {
                order.push_back(i);
                worker = std::this_thread::get_id();
            });
        }
    }
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(order[i], i);
    }
    EXPECT_NE(worker, std::this_thread::get_id());
}

TEST(StrandExecutor, RunOnReturnsResultAndDoesNotDeadlockFromInside)
{
    qv::StrandExecutor strand;
    EXPECT_EQ(qv::runOn(strand, [] { return 42; }), 42);
    const int nested = qv::runOn(strand, [&] { return qv::runOn(strand, [] { return 7; }) + 1; });
    EXPECT_EQ(nested, 8);
}

TEST(InlineExecutor, RunsAtOnce)
{
    qv::InlineExecutor executor;
    int value = 0;
    executor.post([&] { value = 3; });
    EXPECT_EQ(value, 3);
}
