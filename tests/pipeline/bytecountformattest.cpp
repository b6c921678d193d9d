#include "pipeline/bytecountformat.h"

#include <gtest/gtest.h>

TEST(ByteCountFormat, WritesFileSizesInDecimalUnits)
{
    const struct {
        qint64 bytes;
        const char *text;
    } cases[] = {
        {0, "Zero KB"},
        {1, "1 byte"},
        {999, "999 bytes"},
        {1000, "1 KB"},
        {1499, "1 KB"},
        {1501, "2 KB"},
        {999'499, "999 KB"},
        {999'501, "1 MB"},
        {190'080'000, "190.1 MB"},
        {1'000'000'000, "1 GB"},
        {1'234'567'890, "1.23 GB"},
        {999'996'000'000, "1 TB"},
        {500'000'000'000, "500 GB"},
        {2'500'000'000'000, "2.5 TB"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(qv::ByteCountFormat::fileStyle(c.bytes).toStdString(), c.text) << c.bytes;
    }
}
