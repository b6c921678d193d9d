#include "platform/threadaffinity.h"
#include "wiring/launchoptions.h"
#include "wiring/quaverlaywiring.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
#ifdef QT_NO_DEBUG
    // A batch of stems left running outlives a call on the wrong thread: the
    // release build logs it and goes on, where tests and debug builds stop.
    qv::affinity::setFailureHandler(&qv::affinity::logAndContinue);
#endif
    // Before the application object, so that a wrong argument is reported
    // without a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    auto parsed = qv::LaunchOptions::parse(arguments);
    if (const QString *error = std::get_if<QString>(&parsed)) {
        std::fprintf(stderr, "quaverlay: %s\n%s\n", qPrintable(*error), qv::LaunchOptions::kUsage);
        return 2;
    }
    qv::LaunchOptions &options = std::get<qv::LaunchOptions>(parsed);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quaverlay"));

    qv::QuaverlayWiring wiring(qv::WiringRuntime::application(options.speedUp, application), std::move(options.project));
    if (wiring.app().isEndingAfterMove()) {
        return 0;
    }
    wiring.app().newWindow();
    return application.exec();
}
