#include "fakesysteminfo.h"
#include "pipeline/outputfolderfault.h"
#include "support/filecontents.h"
#include "support/unwritablefolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using qv::BounceError;
using Kind = BounceError::Kind;

TEST(OutputFolderFault, NamesWhatKeepsTheFolderFromTakingAFile)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Stems"));
    qv::test::FakeSystemInfo system;
    const auto fault = [&] { return qv::outputFolderFault(folder, system); };

    EXPECT_EQ(fault(), BounceError(Kind::outputFolderGone));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("nowhere")), folder));
    EXPECT_EQ(fault(), BounceError(Kind::outputFolderGone)) << "a link to nothing";
    QFile::remove(folder);
    qv::test::writeFile(folder, "a file");
    EXPECT_EQ(fault(), BounceError(Kind::outputFolderNotAFolder));
    QFile::remove(folder);
    QDir().mkpath(folder);
    EXPECT_EQ(fault(), std::nullopt) << "an unreadable free space is no fault";

    // Only a disk with no byte left is full; every other amount lets Logic try.
    for (const qint64 capacity : {std::numeric_limits<qint64>::min(), qint64(-1), qint64(0)}) {
        system.capacity = capacity;
        EXPECT_EQ(fault(), BounceError(Kind::outputFolderFull)) << capacity;
    }
    for (const qint64 capacity : {qint64(1), qint64(4096), std::numeric_limits<qint64>::max()}) {
        system.capacity = capacity;
        EXPECT_EQ(fault(), std::nullopt) << capacity;
    }

    system.capacity = 0;
    qv::test::UnwritableFolder unwritable(folder);
    if (!unwritable.holds()) {
        GTEST_SKIP() << "no folder can be made unwritable here";
    }
    EXPECT_FALSE(qv::isWritableFolder(folder));
    EXPECT_EQ(fault(), BounceError(Kind::outputFolderNotWritable)) << "told before a full disk";
}
