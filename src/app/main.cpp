#include "app/messageboxalertpresenter.h"
#include "wiring/launchoptions.h"
#include "wiring/quaverlaywiring.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quaverlay"));
    QApplication::setOrganizationName(QStringLiteral("Quaverlay"));

    auto parsed = qv::LaunchOptions::parse(QApplication::arguments().mid(1));
    if (const QString *error = std::get_if<QString>(&parsed)) {
        std::fprintf(stderr, "quaverlay: %s\n%s\n", qPrintable(*error), qv::LaunchOptions::kUsage);
        return 2;
    }
    qv::LaunchOptions &options = std::get<qv::LaunchOptions>(parsed);

    qv::QuaverlayWiring wiring(
        qv::WiringRuntime::application(options.speedUp, application, std::make_unique<qv::MessageBoxAlertPresenter>()),
        std::move(options.project));
    if (wiring.app().isEndingAfterMove()) {
        return 0;
    }
    wiring.app().newWindow();
    return application.exec();
}
