#include "automation/debuglog.h"
#include "platform/virtualclock.h"
#include "support/filecontents.h"
#include "support/recordingsystemlog.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

TEST(DebugLog, WritesDatedLinesWithHomeReplacedAndAppends)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("track.log"));
    qv::VirtualClock clock(QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6), Qt::UTC));
    qv::test::RecordingSystemLog systemLog;
    qv::DebugLog debugLog(path, &systemLog, &clock, QStringLiteral("/home/ann"));

    debugLog.write(QStringLiteral("moved /home/ann/a.wav to /home/ann/Stems"));
    debugLog.write(QStringLiteral("/homely/path"));

    EXPECT_EQ(qv::test::readFile(path), QByteArray("2026-02-03 04:05:06 +0000: moved ~/a.wav to ~/Stems\n"
                                                   "2026-02-03 04:05:06 +0000: /homely/path\n"));
    EXPECT_EQ(systemLog.lines(), QStringList({QStringLiteral("[Quaverlay] moved ~/a.wav to ~/Stems"),
                                              QStringLiteral("[Quaverlay] /homely/path")}));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(DebugLog, RootHomeIsNotReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("track.log"));
    qv::test::RecordingSystemLog systemLog;
    qv::DebugLog(path, &systemLog, nullptr, QStringLiteral("/")).write(QStringLiteral("/tmp/x"));
    EXPECT_EQ(systemLog.lines(), QStringList(QStringLiteral("[Quaverlay] /tmp/x")));
}

TEST(DebugLog, NeverWritesThroughALinkOrIntoAFifo)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("victim"));
    qv::test::writeFile(target, "keep");
    const QString link = dir.filePath(QStringLiteral("link.log"));
    ASSERT_TRUE(QFile::link(target, link));
    const QString fifo = dir.filePath(QStringLiteral("fifo.log"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    qv::DebugLog(link, nullptr, nullptr, QString()).write(QStringLiteral("x"));
    qv::DebugLog(fifo, nullptr, nullptr, QString()).write(QStringLiteral("x"));

    EXPECT_EQ(qv::test::readFile(target), QByteArray("keep"));
}

TEST(DebugLog, NeverWritesIntoAnotherUsersFile)
{
    QTemporaryDir dir;
    const QString planted = dir.filePath(QStringLiteral("planted.log"));
    qv::test::writeFile(planted, "");
    const QByteArray path = QFile::encodeName(planted);
    // Only a privileged test run can hand a file to another user.
    if (::chown(path.constData(), ::geteuid() + 1, ::getegid()) != 0) {
        GTEST_SKIP() << "cannot give a file to another user";
    }
    qv::DebugLog(planted, nullptr, nullptr, QString()).write(QStringLiteral("secret"));
    EXPECT_EQ(qv::test::readFile(planted), QByteArray());

    ASSERT_EQ(::chown(path.constData(), ::geteuid(), ::getegid()), 0);
    qv::DebugLog(planted, nullptr, nullptr, QString()).write(QStringLiteral("mine"));
    EXPECT_TRUE(qv::test::readFile(planted).endsWith(": mine\n"));
}
