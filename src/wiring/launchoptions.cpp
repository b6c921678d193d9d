#include "wiring/launchoptions.h"

#include <cmath>

namespace qv {

std::variant<LaunchOptions, QString> LaunchOptions::parse(const QStringList &arguments)
{
    LaunchOptions options;
    std::optional<QString> projectPath;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--speed-up")) {
            if (++i == arguments.size()) {
                return QStringLiteral("--speed-up needs a factor");
            }
            bool ok = false;
            const double factor = arguments[i].toDouble(&ok);
            if (!ok || !std::isfinite(factor) || factor <= 0) {
                return QStringLiteral("--speed-up: \"%1\" is not a positive number").arg(arguments[i]);
            }
            if (factor < kSlowestSpeedUp || factor > kFastestSpeedUp) {
                return QStringLiteral("--speed-up: \"%1\" is not between %2 and %3")
                    .arg(arguments[i], QString::number(kSlowestSpeedUp), QString::number(kFastestSpeedUp));
            }
            options.speedUp = factor;
        } else if (argument.startsWith(QLatin1Char('-'))) {
            return QStringLiteral("unknown option \"%1\"").arg(argument);
        } else if (projectPath) {
            return QStringLiteral("only one project file can be given");
        } else {
            projectPath = argument;
        }
    }
    if (projectPath) {
        QString error;
        std::optional<SimProject> project = SimProject::load(*projectPath, &error);
        if (!project) {
            return QStringLiteral("cannot open the project \"%1\": %2").arg(*projectPath, error);
        }
        options.project = std::move(*project);
    }
    return options;
}

} // namespace qv
