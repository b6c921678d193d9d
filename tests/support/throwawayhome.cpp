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
    setenv("HOME", homePath.constData(), 1);
    setenv("XDG_DATA_HOME", dataPath.constData(), 1);
    setenv("XDG_CONFIG_HOME", (homePath + "/.config").constData(), 1);
}

} // namespace qv::test
