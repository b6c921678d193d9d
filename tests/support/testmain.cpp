#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <cstdlib>

// Every test binary runs with a throw-away home and data folder, so no test
// touches the real user's files.
int main(int argc, char **argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quaverlay-test-home-XXXXXX"));
    if (!home.isValid()) {
        return 2;
    }
    const QByteArray homePath = QFile::encodeName(home.path());
    const QByteArray dataPath = homePath + "/.local/share";
    QDir().mkpath(QString::fromLocal8Bit(dataPath));
    setenv("HOME", homePath.constData(), 1);
    setenv("XDG_DATA_HOME", dataPath.constData(), 1);
    setenv("XDG_CONFIG_HOME", (homePath + "/.config").constData(), 1);

    QCoreApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
