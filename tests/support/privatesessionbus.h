#pragma once

#include <QProcess>
#include <QString>

namespace qv::test {

// A D-Bus session bus of the test's own, with nothing registered on it;
// stopped when the object goes.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    // Empty when the daemon could not start.
    const QString &address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

} // namespace qv::test
