#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

namespace qv::bench {

// The main of a benchmark that draws widgets: a QApplication, offscreen
// unless the environment names a platform.
inline int runWidgetBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace qv::bench
