#include "platform/linux/dbusfilerevealer.h"
#include "platform/linux/dbusnotifier.h"
#include "support/privatesessionbus.h"

#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's notification server and file manager on a private bus.
class FakeDesktop : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QList<QVariantList> notifications;

public Q_SLOTS:
    uint Notify(const QString &app, uint replaces, const QString &icon, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        notifications.append({app, replaces, icon, summary, body, actions, hints, timeout});
        return 1;
    }
};

class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QList<QStringList> shown;

public Q_SLOTS:
    void ShowFolders(const QStringList &uris, const QString &)
    {
        shown.append(uris);
    }
};

QDBusConnection connectTo(const qv::test::PrivateSessionBus &bus, const QString &name)
{
    return QDBusConnection::connectToBus(bus.address(), name);
}

const QUrl kFolder = QUrl::fromLocalFile("/music/My Stems");

} // namespace

TEST(DBusNotifier, BuildsTheNotifyCall)
{
    const QDBusMessage message = qv::DBusNotifier::notifyMessage("Quaverlay", "4 stems bounced · 1:15");
    EXPECT_EQ(message.service(), "org.freedesktop.Notifications");
    EXPECT_EQ(message.path(), "/org/freedesktop/Notifications");
    EXPECT_EQ(message.interface(), "org.freedesktop.Notifications");
    EXPECT_EQ(message.member(), "Notify");
    const QVariantList arguments = message.arguments();
    ASSERT_EQ(arguments.size(), 8);
    EXPECT_EQ(arguments[0].toString(), "Quaverlay");
    EXPECT_EQ(arguments[3].toString(), "Quaverlay");
    EXPECT_EQ(arguments[4].toString(), "4 stems bounced · 1:15");
    EXPECT_EQ(arguments[7].toInt(), -1) << "the server's own timeout";
}

TEST(DBusNotifier, DeliversToTheServerAndFailsNothingWithoutOne)
{
    qv::DBusNotifier(QDBusConnection(QStringLiteral("never connected"))).notify("Quaverlay", "no bus");

    qv::test::PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    qv::DBusNotifier(connectTo(bus, "notifier without server")).notify("Quaverlay", "no server");

    QDBusConnection serverSide = connectTo(bus, "notification server");
    FakeDesktop server;
    ASSERT_TRUE(serverSide.registerObject("/org/freedesktop/Notifications", &server, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serverSide.registerService("org.freedesktop.Notifications"));
    qv::DBusNotifier(connectTo(bus, "notifier")).notify("Quaverlay", "2 done, 1 failed · 1:15");
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.notifications.size() == 1; }));
    EXPECT_EQ(server.notifications[0][0].toString(), "Quaverlay");
    EXPECT_EQ(server.notifications[0][4].toString(), "2 done, 1 failed · 1:15");
}

TEST(DBusFileRevealer, ShowsTheFolderInTheFileManager)
{
    const QDBusMessage message = qv::DBusFileRevealer::showFoldersMessage(kFolder);
    EXPECT_EQ(message.service(), "org.freedesktop.FileManager1");
    EXPECT_EQ(message.path(), "/org/freedesktop/FileManager1");
    EXPECT_EQ(message.member(), "ShowFolders");
    EXPECT_EQ(message.arguments()[0].toStringList(), QStringList{"file:///music/My%20Stems"});

    qv::test::PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    QDBusConnection managerSide = connectTo(bus, "file manager");
    FakeFileManager manager;
    ASSERT_TRUE(managerSide.registerObject("/org/freedesktop/FileManager1", &manager, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(managerSide.registerService("org.freedesktop.FileManager1"));
    QList<QUrl> opened;
    qv::DBusFileRevealer revealer([&opened](const QUrl &url) { opened.append(url); }, connectTo(bus, "revealer"));
    revealer.revealFolder(kFolder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.shown.size() == 1; }));
    EXPECT_EQ(manager.shown[0], QStringList{"file:///music/My%20Stems"});
    QTest::qWait(50);
    EXPECT_TRUE(opened.isEmpty()) << "the file manager answered";
}

TEST(DBusFileRevealer, OpensTheFolderItselfWithoutBusOrFileManager)
{
    QList<QUrl> opened;
    const auto open = [&opened](const QUrl &url) { opened.append(url); };
    qv::DBusFileRevealer(open, QDBusConnection(QStringLiteral("never connected"))).revealFolder(kFolder);
    EXPECT_EQ(opened, QList<QUrl>{kFolder}) << "no bus";

    qv::test::PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    qv::DBusFileRevealer revealer(open, connectTo(bus, "revealer without manager"));
    revealer.revealFolder(kFolder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 2; }));
    EXPECT_EQ(opened[1], kFolder);
}

#include "dbusportstest.moc"
