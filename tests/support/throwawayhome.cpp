#include "support/throwawayhome.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace qv::test {

ThrowAwayHome::ThrowAwayHome()
    : m_home(QDir::tempPath() + QStringLiteral("/quaverlay-test-home-XXXXXX"))
{
    if (!m_home.isValid()) {
        return;
    }
    const QByteArray homePath = QFile::encodeName(m_home.path());
    const QByteArray dataPath = homePath + "/.local/share";
    QDir().mkpath(QString::fromLocal8Bit(dataPath));
    // Qt wants a runtime folder only its user can enter, and warns without one.
    const QByteArray runtimePath = homePath + "/.runtime";
    QDir().mkpath(QString::fromLocal8Bit(runtimePath));
    QFile::setPermissions(QString::fromLocal8Bit(runtimePath), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("HOME", homePath.constData(), 1);
    setenv("XDG_DATA_HOME", dataPath.constData(), 1);
    setenv("XDG_CONFIG_HOME", (homePath + "/.config").constData(), 1);
    setenv("XDG_RUNTIME_DIR", runtimePath.constData(), 1);
}

} // namespace qv::test
