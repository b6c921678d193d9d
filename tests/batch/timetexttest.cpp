#include "batch/timetext.h"

#include <gtest/gtest.h>

TEST(TimeText, ElapsedShowsHoursOnlyFromTheFirstHourOn)
{
    const struct {
        qint64 seconds;
        const char *text;
    } cases[] = {
        {0, "0:00"}, {59, "0:59"}, {60, "1:00"}, {3599, "59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"},
        {-5, "0:00"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(qv::TimeText::elapsed(c.seconds), c.text) << c.seconds;
    }
}

TEST(TimeText, RowDurationCutsToWholeSecondsAndNeverShowsHours)
{
    const struct {
        double seconds;
        const char *text;
    } cases[] = {
        {0.4, "0:00"}, {75.9, "1:15"}, {3725, "62:05"}, {-3.5, "0:00"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(qv::TimeText::rowDuration(c.seconds), c.text) << c.seconds;
    }
}
