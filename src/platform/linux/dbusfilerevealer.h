#pragma once

#include "platform/filerevealer.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <functional>

namespace qv {

// Shows folders through the freedesktop file manager interface on the session
// bus; when there is no bus or the call fails, hands the folder to the
// fallback opener (the desktop's default handler for it). The answer is
// awaited on the event loop, never by blocking.
class DBusFileRevealer : public FileRevealer {
public:
    using Opener = std::function<void(const QUrl &)>;

    explicit DBusFileRevealer(Opener fallback, QDBusConnection connection = QDBusConnection::sessionBus());

    void revealFolder(const QUrl &folder) override;

    static QDBusMessage showFoldersMessage(const QUrl &folder);

private:
    Opener m_fallback;
    QDBusConnection m_connection;
};

} // namespace qv
