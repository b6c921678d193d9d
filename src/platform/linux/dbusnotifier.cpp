#include "platform/linux/dbusnotifier.h"

#include <QStringList>
#include <QVariantMap>

namespace qv {

DBusNotifier::DBusNotifier(QDBusConnection connection)
    : m_connection(std::move(connection))
{
}

void DBusNotifier::notify(const QString &title, const QString &body)
{
    if (m_connection.isConnected()) {
        m_connection.send(notifyMessage(title, body));
    }
}

QDBusMessage DBusNotifier::notifyMessage(const QString &title, const QString &body)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // No sound hint: the server plays its own default sound.
    message << QStringLiteral("Quaverlay") << quint32(0) << QString() << title << body << QStringList()
            << QVariantMap() << qint32(-1);
    return message;
}

} // namespace qv
