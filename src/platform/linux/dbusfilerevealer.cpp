#include "platform/linux/dbusfilerevealer.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>

namespace qv {

DBusFileRevealer::DBusFileRevealer(Opener fallback, QDBusConnection connection)
    : m_fallback(std::move(fallback))
    , m_connection(std::move(connection))
{
}

void DBusFileRevealer::revealFolder(const QUrl &folder)
{
    if (!m_connection.isConnected()) {
        m_fallback(folder);
        return;
    }
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(showFoldersMessage(folder)));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [fallback = m_fallback, folder](QDBusPendingCallWatcher *call) {
                         if (call->isError()) {
                             fallback(folder);
                         }
                         call->deleteLater();
                     });
}

QDBusMessage DBusFileRevealer::showFoldersMessage(const QUrl &folder)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowFolders"));
    message << QStringList{folder.toString(QUrl::FullyEncoded)} << QString();
    return message;
}

} // namespace qv
