#include "guisupport/qtwarningtrap.h"
#include "support/throwawayhome.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    qv::test::ThrowAwayHome home;
    if (!home.isValid()) {
        return 2;
    }
    // CTest lists the tests by running this binary without the tests'
    // environment, so the offscreen platform has to be the default here too.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const qv::test::QtWarningTrap warnings;
    int result = 0;
    {
        QApplication app(argc, argv);
        testing::InitGoogleMock(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return warnings.strayWarnings() == 0 ? result : 1;
}
