#include "automation/accessibilitycontroller.h"
#include "automation/applescriptbridge.h"
#include "generatedproject.h"
#include "platform/inlineexecutor.h"
#include "platform/sim/simlogicpro.h"
#include "platform/sim/simmacos.h"
#include "platform/sim/simtracklist.h"
#include "platform/virtualclock.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSoloedTracks = 8;

// Eight unmuted tracks spread over the project, so that most need scrolling.
QStringList spreadTargets(const qv::SimProject &project)
{
    const int count = int(project.tracks.size());
    QStringList targets;
    for (int k = 0; k < kSoloedTracks; ++k) {
        std::size_t index = std::size_t(k * count / kSoloedTracks + 1);
        while (project.tracks[index].muted) {
            ++index;
        }
        targets.append(project.tracks[index].name);
    }
    return targets;
}

void clearSolos(qv::SimLogicPro &logic)
{
    const auto guard = logic.mac().lock();
    const qv::SimTracksWindow window = *logic.tracksWindow();
    for (const qv::SimTrackRow &row : window.rows()) {
        logic.mac().tree().find(row.solo)->set(QStringLiteral("AXValue"), qint64(0));
    }
}

// Solos eight tracks of a simulated project of state.range(0) tracks on
// virtual time: the accessibility calls and events one solo costs, the time
// Logic's user waits for it, and the CPU time of Quaverlay and the simulator.
void soloTracks(benchmark::State &state)
{
    const qv::SimProject project = qv::bench::generatedProject(int(state.range(0)));
    const QStringList targets = spreadTargets(project);
    qv::VirtualClock clock;
    qv::SimMacOS mac(clock);
    qv::SimLogicPro logic(mac, project);
    logic.launch();
    qv::InlineExecutor scripts;
    qv::AppleScriptBridge bridge(mac.scriptRunner(), scripts, mac.workspace(), clock);
    qv::AccessibilityController controller(mac.accessibility(), mac.workspace(), mac.eventPoster(), mac.fileEvents(),
                                           clock);

    qv::SimCounters spent;
    // The first solo finds the header and the rows' checkboxes that the later ones reuse.
    quint64 firstSolo = 0;
    qv::Clock::Duration waited{};
    for (auto _ : state) {
        state.PauseTiming();
        clearSolos(logic);
        mac.resetCounters();
        const qv::Clock::TimePoint start = clock.now();
        state.ResumeTiming();

        const auto failure = controller.soloTracks(targets, true, bridge);

        state.PauseTiming();
        const qv::SimCounters counters = mac.counters();
        if (failure || counters.misclicks != 0 || logic.trackList()->soloedTracks().size() != kSoloedTracks) {
            state.SkipWithError("the solo did not set exactly the eight tracks");
            return;
        }
        if (spent.accessibilityCalls == 0) {
            firstSolo = counters.accessibilityCalls;
        }
        spent.accessibilityCalls += counters.accessibilityCalls;
        spent.postedEvents += counters.postedEvents;
        waited += clock.now() - start;
        state.ResumeTiming();
    }
    const double solos = double(state.iterations());
    state.counters["ax_calls_per_solo"] = double(spent.accessibilityCalls) / solos;
    state.counters["ax_calls_first_solo"] = double(firstSolo);
    state.counters["events_per_solo"] = double(spent.postedEvents) / solos;
    state.counters["simulated_s_per_solo"] = qv::toSeconds(waited) / solos;
}

} // namespace

BENCHMARK(soloTracks)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
