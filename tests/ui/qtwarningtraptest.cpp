// The warning trap of the GUI test mains, which this binary runs under too.

#include <QImage>
#include <QLoggingCategory>
#include <QPainter>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

namespace qv {
namespace {

Q_LOGGING_CATEGORY(lcTrapTest, "quaverlay.traptest")

// A second painter on a device that has one: Qt warns and paints nothing.
void paintTwice()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter first(&image);
    QPainter second(&image);
}

TEST(QtWarningTrapTest, AWarningFailsTheTestNamingIt)
{
    EXPECT_NONFATAL_FAILURE(paintTwice(), "Qt warned: QPainter::begin: A paint device can only be painted by one painter at a time.");
    EXPECT_NONFATAL_FAILURE(qCritical("the disk is full"), "Qt warned: the disk is full");
    EXPECT_NONFATAL_FAILURE(qCWarning(lcTrapTest, "no such row"), "Qt warned: quaverlay.traptest: no such row");
}

TEST(QtWarningTrapTest, AWarningOnAWorkerThreadFailsTheTestUnderWay)
{
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([] { qWarning("from a worker"); }).join(), "Qt warned: from a worker");
}

TEST(QtWarningTrapTest, TheMachinesOwnWarningsAndMereMessagesPass)
{
    qWarning("This plugin does not support raise()");
    qDebug("a debug line");
    qInfo("an info line");
}

} // namespace
} // namespace qv
