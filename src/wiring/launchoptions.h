#pragma once

#include "platform/sim/simproject.h"

#include <QString>
#include <QStringList>

#include <variant>

namespace qv {

// What the command line asks for: `quaverlay [project.json] [--speed-up N]`.
struct LaunchOptions {
    static constexpr const char *kUsage = "usage: quaverlay [project.json] [--speed-up N]";

    // The project the simulated Logic Pro opens; the demo when none is given.
    SimProject project = SimProject::demo();
    // How much faster than real time the clock runs. Beyond these bounds the
    // clock would stop reading sensibly within a demo's time.
    static constexpr double kSlowestSpeedUp = 0.001;
    static constexpr double kFastestSpeedUp = 10000;
    double speedUp = 1.0;

    // The options, or a message saying what is wrong with the arguments
    // (the program's name not included).
    static std::variant<LaunchOptions, QString> parse(const QStringList &arguments);
};

} // namespace qv
