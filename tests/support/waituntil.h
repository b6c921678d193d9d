#pragma once

#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace qv::test {

// Runs the event loop until the condition holds. Used as
// ASSERT_TRUE(waitUntil(...)), so that a time-out fails the test instead of
// letting it go on unchecked.
inline testing::AssertionResult waitUntil(const std::function<bool()> &condition,
                                          std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    if (QTest::qWaitFor(condition, static_cast<int>(timeout.count()))) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the condition did not hold within " << timeout.count() << " ms";
}

} // namespace qv::test
