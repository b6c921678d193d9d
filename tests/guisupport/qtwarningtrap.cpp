#include "guisupport/qtwarningtrap.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <string>

namespace qv::test {

namespace {

// The test machine's own, each as Qt prints it: the offscreen platform has
// no window manager to pass these requests to. (Qt's warning about a missing
// runtime folder never comes: the throw-away home gives the tests one.)
const QStringList kMachineWarnings = {
    QStringLiteral("This plugin does not support propagateSizeHints()"),
    QStringLiteral("This plugin does not support raise()"),
    QStringLiteral("This plugin does not support grabbing the keyboard"),
};

QtMessageHandler g_previous = nullptr;
std::atomic<int> g_strays = 0;

bool isWarning(QtMsgType type)
{
    return type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
}

// The message with its logging category, unless it is Qt's default one.
std::string describe(const QMessageLogContext &context, const QString &message)
{
    if (!context.category || qstrcmp(context.category, "default") == 0) {
        return message.toStdString();
    }
    return std::string(context.category) + ": " + message.toStdString();
}

void trap(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!isWarning(type) || kMachineWarnings.contains(message)) {
        g_previous(type, context, message);
        return;
    }
    const std::string text = describe(context, message);
    // Any thread may warn; a test failure from a worker counts for the test under way.
    if (testing::UnitTest::GetInstance()->current_test_info()) {
        ADD_FAILURE() << "Qt warned: " << text;
    } else {
        ++g_strays;
        std::cerr << "Qt warned while no test ran: " << text << std::endl;
    }
}

} // namespace

QtWarningTrap::QtWarningTrap()
{
    g_previous = qInstallMessageHandler(trap);
}

QtWarningTrap::~QtWarningTrap()
{
    qInstallMessageHandler(g_previous);
}

int QtWarningTrap::strayWarnings() const
{
    return g_strays;
}

} // namespace qv::test
