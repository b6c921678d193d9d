#pragma once

#include "platform/notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace qv {

// Desktop notifications through the freedesktop notification server on the
// session bus. Sent without waiting for an answer; with no bus or no server
// the notification is dropped.
class DBusNotifier : public Notifier {
public:
    explicit DBusNotifier(QDBusConnection connection = QDBusConnection::sessionBus());

    void notify(const QString &title, const QString &body) override;

    // The Notify call for the title and body, from "Quaverlay".
    static QDBusMessage notifyMessage(const QString &title, const QString &body);

private:
    QDBusConnection m_connection;
};

} // namespace qv
