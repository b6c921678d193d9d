#include "support/throwawayhome.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    qv::test::ThrowAwayHome home;
    if (!home.isValid()) {
        return 2;
    }
    QApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
