#include "automation/accessibilitycontroller.h"
#include "automation/logicversiondetector.h"
#include "automation/trackimporter.h"
#include "generatedproject.h"
#include "platform/inlineexecutor.h"
#include "platform/sim/simlogicpro.h"
#include "platform/sim/simmacos.h"
#include "platform/virtualclock.h"

#include <benchmark/benchmark.h>

namespace {

// Imports a simulated project of state.range(0) tracks on virtual time, so the
// CPU time is Quaverlay's and the simulator's work, not simulated latency.
void importTracks(benchmark::State &state)
{
    const int trackCount = int(state.range(0));
    qv::VirtualClock clock;
    qv::SimMacOS mac(clock);
    qv::SimLogicPro logic(mac, qv::bench::generatedProject(trackCount));
    logic.launch();
    qv::InlineExecutor executor;
    qv::AccessibilityController controller(mac.accessibility(), mac.workspace(), mac.eventPoster(), mac.fileEvents(),
                                           clock);
    qv::LogicVersionDetector detector(mac.workspace(), mac.bundleInfo());
    qv::TrackImporter importer(controller, detector, executor, executor);

    mac.resetCounters();
    qsizetype imported = 0;
    for (auto _ : state) {
        importer.importTracks([&](const QList<qv::ImportedTrack> &tracks) { imported = tracks.size(); });
    }
    if (imported != trackCount) {
        state.SkipWithError("the import did not read every track");
        return;
    }
    const double calls = double(mac.counters().accessibilityCalls);
    state.counters["ax_calls_per_track"] = calls / double(state.iterations()) / trackCount;
    state.counters["cpu_per_track"] =
        benchmark::Counter(trackCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(importTracks)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
