#include "automation/accessibilitycontroller.h"
#include "automation/applescriptbridge.h"
#include "automation/debuglog.h"
#include "automation/logicversiondetector.h"
#include "callbreakdown.h"
#include "generatedproject.h"
#include "instantlogic.h"
#include "meteredports.h"
#include "pipeline/bounceorchestrator.h"
#include "pipeline/compatibilityservice.h"
#include "pipeline/currentappstate.h"
#include "pipeline/fseventswatcher.h"
#include "pipeline/telemetry.h"
#include "platform/httpclient.h"
#include "platform/inlineexecutor.h"
#include "platform/memorykeyvaluestore.h"
#include "platform/sim/simlogicpro.h"
#include "platform/sim/simmacos.h"
#include "platform/systemlog.h"
#include "platform/virtualclock.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace std::chrono_literals;

constexpr int kStems = 12;
constexpr int kTracksPerStem = 4;

// No backend: the matrix is never downloaded and telemetry stays off.
class NoNetwork : public qv::HttpClient {
public:
    qv::HttpResponse send(const qv::HttpRequest &) override { return {0, {}, {}, QStringLiteral("offline")}; }
};

// What Quaverlay had used up to one moment.
struct Sample {
    qv::Clock::TimePoint at;
    double threadCpu = 0;
    double simulatorCpu = 0;
    double benchCpu = 0;
    quint64 axCalls = 0;
    quint64 events = 0;
    quint64 wakeUps = 0;
};

// Between two samples.
struct Span {
    double virtualSeconds = 0;
    double ourCpu = 0;
    quint64 axCalls = 0;
    quint64 events = 0;
    quint64 wakeUps = 0;

    static Span between(const Sample &from, const Sample &to)
    {
        return {qv::toSeconds(to.at - from.at),
                (to.threadCpu - from.threadCpu) - (to.simulatorCpu - from.simulatorCpu) - (to.benchCpu - from.benchCpu),
                to.axCalls - from.axCalls, to.events - from.events, to.wakeUps - from.wakeUps};
    }
};

struct StemFigures {
    Span whole;
    Span fileWait;
};

// A 12-stem batch of four tracks a stem on a simulated Logic on virtual time,
// wired as the application wires it but with every port metered, so that the
// simulator's work can be told from Quaverlay's. The samples are taken where
// a job starts (its first log line) and where its file wait begins and ends.
class BatchRun : public qv::OrchestratorSubscriber, public qv::SystemLog {
public:
    enum class Logic { usualPace, instant, neverWritesTheFile };

    // The usual pace answers each accessibility request after the latency.
    explicit BatchRun(Logic pace, qv::Clock::Duration latency = 2ms)
        : m_mac(m_clock)
        , m_logic(m_mac, qv::bench::generatedProject(kStems * kTracksPerStem))
        , m_accessibility(m_mac.accessibility(), m_simulator)
        , m_events(m_mac.eventPoster(), m_simulator)
        , m_scripts(m_mac.scriptRunner(), m_simulator)
        , m_workspace(m_mac.workspace(), m_simulator)
        , m_meteredClock(m_clock, m_simulator)
        , m_bridge(m_scripts, m_inline, m_workspace, m_meteredClock)
        , m_controller(m_accessibility, m_workspace, m_events, m_mac.fileEvents(), m_meteredClock)
        , m_detector(m_workspace, m_mac.bundleInfo())
        , m_compatibility(m_network, m_mac.systemInfo(), [this] { return m_detector.logicVersion(); },
                          [](const QString &) { return QString(); },
                          {m_root.filePath(QStringLiteral("compat-matrix.json")), qv::CompatibilityService::bundledResourcePath()})
        , m_watcher(m_meteredClock, m_mac.fileEvents(), m_root.path(), {})
        , m_telemetry({m_network, m_clock, m_defaults, m_mac.systemInfo(), m_mac.bundleInfo(), [](const QString &) { return QString(); }})
        , m_orchestrator({m_bridge, m_controller, m_watcher, m_compatibility, m_telemetry, m_appState, m_defaults,
                          m_mac.systemInfo(), m_meteredClock, m_inline, m_inline})
    {
        m_logic.launch();
        if (pace == Logic::instant) {
            qv::bench::makeInstant(m_mac, m_logic);
        } else {
            m_mac.configureApplication(*m_logic.pid(), [latency](qv::SimApplication &application) {
                application.axLatency = latency;
            });
        }
        m_accessibility.observe([this](const QString &request) { m_breakdown.request(request); });
        m_meteredClock.observe([this](qv::Clock::Duration duration) { m_breakdown.slept(duration); });
        const QString output = m_root.filePath(QStringLiteral("Stems"));
        QDir().mkpath(output);
        if (pace == Logic::neverWritesTheFile) {
            // Where neither the file events of the watched folder nor the poll look.
            m_logic.configure([this](qv::SimLogicKnobs &knobs) { knobs.bounce.savesInto = m_elsewhere.path(); });
        }
        qv::Session session = qv::Session::makeDefault(m_clock.wallNow());
        session.outputFolder = QUrl::fromLocalFile(output);
        m_appState.publish(session, m_logic.project().name);
    }

    // Runs the batch of the given number of stems; the figures of each.
    std::vector<StemFigures> run(int stems)
    {
        QList<qv::BounceJob> jobs;
        for (int stem = 0; stem < stems; ++stem) {
            qv::StemGroup group = qv::StemGroup::withName(QStringLiteral("Stem %1").arg(stem + 1), stem);
            for (int track = 0; track < kTracksPerStem; ++track) {
                group.trackNames.append(m_logic.project().tracks[std::size_t(stem * kTracksPerStem + track)].name);
            }
            jobs.append(qv::BounceJob::forGroup(group));
        }
        m_orchestrator.subscribe(m_self);
        // The job starts are read from the log, which is this run's while it runs.
        const auto previousLog = qv::installLog(
            std::make_shared<qv::DebugLog>(m_root.filePath(QStringLiteral("debug.log")), this, &m_clock, QDir::homePath()));
        m_orchestrator.runBatch(jobs).get();
        m_jobStarts.push_back(sample());
        m_breakdown.finish();
        qv::installLog(previousLog);

        std::vector<StemFigures> figures;
        for (std::size_t stem = 0; stem + 1 < m_jobStarts.size(); ++stem) {
            figures.push_back({Span::between(m_jobStarts[stem], m_jobStarts[stem + 1]),
                               Span::between(m_fileWaitStarts.at(stem), m_fileWaitEnds.at(stem))});
        }
        return figures;
    }

    bool allDone() const
    {
        for (const qv::BounceJob &job : m_orchestrator.snapshot().queue) {
            if (job.status.kind() != qv::BounceJobStatus::Kind::done) {
                return false;
            }
        }
        return true;
    }

    void stateChanged(qv::OrchestratorState state) override
    {
        if (state == qv::OrchestratorState::awaitingFile) {
            m_fileWaitStarts.push_back(sample());
        } else if (state == qv::OrchestratorState::unsoling && m_fileWaitEnds.size() < m_fileWaitStarts.size()) {
            m_fileWaitEnds.push_back(sample());
        }
    }

    const qv::bench::CallBreakdown &breakdown() const { return m_breakdown; }

    void write(const QString &line) override
    {
        m_breakdown.logLine(line);
        if (line.contains(QStringLiteral("[Bounce] === START '"))) {
            m_jobStarts.push_back(sample());
        }
    }

private:
    Sample sample()
    {
        const double start = qv::bench::threadCpuSeconds();
        const qv::SimCounters counters = m_mac.counters();
        Sample taken{m_clock.now(), start, m_simulator.seconds(), m_benchCpu, counters.accessibilityCalls,
                     counters.postedEvents, m_meteredClock.sleeps()};
        m_benchCpu += qv::bench::threadCpuSeconds() - start;
        return taken;
    }

    QTemporaryDir m_root;
    QTemporaryDir m_elsewhere;
    qv::bench::CpuMeter m_simulator;
    double m_benchCpu = 0;
    qv::VirtualClock m_clock;
    qv::SimMacOS m_mac;
    qv::SimLogicPro m_logic;
    qv::bench::MeteredAccessibility m_accessibility;
    qv::bench::MeteredEventPoster m_events;
    qv::bench::MeteredScriptRunner m_scripts;
    qv::bench::MeteredWorkspace m_workspace;
    qv::bench::MeteredClock m_meteredClock;
    qv::InlineExecutor m_inline;
    qv::AppleScriptBridge m_bridge;
    qv::AccessibilityController m_controller;
    qv::LogicVersionDetector m_detector;
    NoNetwork m_network;
    qv::MemoryKeyValueStore m_defaults;
    qv::CurrentAppState m_appState;
    qv::CompatibilityService m_compatibility;
    qv::FSEventsWatcher m_watcher;
    qv::Telemetry m_telemetry;
    qv::BounceOrchestrator m_orchestrator;
    // Subscribed for as long as the run lives.
    std::shared_ptr<qv::OrchestratorSubscriber> m_self{this, [](qv::OrchestratorSubscriber *) {}};
    std::vector<Sample> m_jobStarts;
    std::vector<Sample> m_fileWaitStarts;
    std::vector<Sample> m_fileWaitEnds;
    qv::bench::CallBreakdown m_breakdown{m_clock};
};

void printStems(const std::vector<StemFigures> &usual, const std::vector<StemFigures> &floor, int latencyMs)
{
    std::printf("\n12-stem batch, 4 tracks a stem, %d ms per accessibility call, slowness 1.0; floor: the same stem "
                "against a Logic that answers at once\n",
                latencyMs);
    std::printf("%5s %10s %9s %12s %9s %7s %14s %15s %13s\n", "stem", "virtual s", "floor s", "our CPU ms", "AX calls",
                "events", "file wait s", "wait CPU ms", "wake-ups/s");
    for (std::size_t stem = 0; stem < usual.size(); ++stem) {
        const StemFigures &figures = usual[stem];
        std::printf("%5zu %10.2f %9.2f %12.2f %9llu %7llu %14.2f %15.3f %13.1f\n", stem + 1, figures.whole.virtualSeconds,
                    floor[stem].whole.virtualSeconds, figures.whole.ourCpu * 1e3, figures.whole.axCalls,
                    figures.whole.events, figures.fileWait.virtualSeconds, figures.fileWait.ourCpu * 1e3,
                    double(figures.fileWait.wakeUps) / figures.fileWait.virtualSeconds);
    }
    std::fflush(stdout);
}

// Per stem: the calls and the time of each step, against the same step at
// the floor and the waits the floor's step is made of; then the floor
// measured against the floor derived from the waits, the targets, and the
// calls by what they asked for.
void printBreakdown(const qv::bench::CallBreakdown &usual, const qv::bench::CallBreakdown &floor, int latencyMs)
{
    constexpr double stems = kStems;
    std::printf("\nper stem, by step of the job\n%-24s %9s %10s %9s %9s %12s\n", "step", "AX calls", "virtual s",
                "floor s", "over s", "its waits s");
    double usualSeconds = 0;
    double measuredFloor = 0;
    double derivedFloor = 0;
    for (const QString &step : qv::bench::CallBreakdown::steps()) {
        usualSeconds += usual.seconds(step);
        measuredFloor += floor.seconds(step);
        derivedFloor += floor.waited(step);
        std::printf("%-24s %9.1f %10.3f %9.3f %9.3f %12.3f\n", qPrintable(step), double(usual.calls(step)) / stems,
                    usual.seconds(step) / stems, floor.seconds(step) / stems,
                    (usual.seconds(step) - floor.seconds(step)) / stems, floor.waited(step) / stems);
    }
    const double calls = double(usual.calls()) / stems;
    std::printf("%-24s %9.1f %10.3f %9.3f %9.3f %12.3f\n", "all steps", calls, usualSeconds / stems,
                measuredFloor / stems, (usualSeconds - measuredFloor) / stems, derivedFloor / stems);

    // At the floor every request and every wait costs one tick of the virtual clock.
    const double tickUs = std::chrono::duration<double, std::micro>(qv::VirtualClock::kTick).count();
    std::printf("\nfloor per stem: measured %.6f s, derived (the sum of its waits) %.6f s; %.1f us apart over %.1f "
                "waits and %.1f requests at %.0f us a tick\n",
                measuredFloor / stems, derivedFloor / stems, (measuredFloor - derivedFloor) * 1e6 / stems,
                double(floor.waits()) / stems, double(floor.calls()) / stems, tickUs);
    const double over = (usualSeconds - measuredFloor) / measuredFloor * 100;
    std::printf("targets: %.1f calls a stem (at most 650: %s); %+.1f %% over the floor (at most +15 %%: %s)\n", calls,
                calls <= 650 ? "met" : "not met", over, over <= 15 ? "met" : "not met");
    // The rest of the time over the floor is the simulated Logic's own: coming
    // to the front, running scripts, opening the dialog and the panel.
    const double latency = calls * latencyMs / 1e3;
    std::printf("of the %.3f s over the floor, %.3f s (%+.1f %%) is the requests' latency, %.3f s Logic's own reactions\n",
                (usualSeconds - measuredFloor) / stems, latency, latency / (measuredFloor / stems) * 100,
                (usualSeconds - measuredFloor) / stems - latency);

    std::vector<std::pair<QString, quint64>> requests(usual.byRequest().begin(), usual.byRequest().end());
    std::sort(requests.begin(), requests.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    std::printf("\nper stem, by attribute or action asked for\n");
    for (const auto &[request, count] : requests) {
        std::printf("%9.1f  %s\n", double(count) / stems, qPrintable(request));
    }
    std::fflush(stdout);
}

// A whole batch: per stem, the virtual time it takes against the floor, the
// CPU of Quaverlay's own code (the simulator's taken off), the accessibility
// calls and events, and the wait for the file.
void bounceBatch(benchmark::State &state)
{
    bool printed = false;
    Span total;
    Span waiting;
    double floorSeconds = 0;
    const int latencyMs = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        BatchRun usual(BatchRun::Logic::usualPace, std::chrono::milliseconds(latencyMs));
        BatchRun instant(BatchRun::Logic::instant);
        const std::vector<StemFigures> floor = instant.run(kStems);
        state.ResumeTiming();

        const std::vector<StemFigures> figures = usual.run(kStems);

        state.PauseTiming();
        if (figures.size() != std::size_t(kStems) || !usual.allDone() || !instant.allDone()) {
            state.SkipWithError("the batch did not bounce every stem");
            return;
        }
        if (!printed) {
            printStems(figures, floor, latencyMs);
            printBreakdown(usual.breakdown(), instant.breakdown(), latencyMs);
            printed = true;
        }
        for (std::size_t stem = 0; stem < figures.size(); ++stem) {
            total.virtualSeconds += figures[stem].whole.virtualSeconds;
            total.ourCpu += figures[stem].whole.ourCpu;
            total.axCalls += figures[stem].whole.axCalls;
            total.events += figures[stem].whole.events;
            waiting.virtualSeconds += figures[stem].fileWait.virtualSeconds;
            waiting.ourCpu += figures[stem].fileWait.ourCpu;
            waiting.wakeUps += figures[stem].fileWait.wakeUps;
            floorSeconds += floor[stem].whole.virtualSeconds;
        }
        state.ResumeTiming();
    }
    const double stems = double(state.iterations()) * kStems;
    state.counters["virtual_s_per_stem"] = total.virtualSeconds / stems;
    state.counters["floor_s_per_stem"] = floorSeconds / stems;
    state.counters["our_cpu_ms_per_stem"] = total.ourCpu * 1e3 / stems;
    state.counters["ax_calls_per_stem"] = double(total.axCalls) / stems;
    state.counters["events_per_stem"] = double(total.events) / stems;
    state.counters["file_wait_cpu_us_per_s"] = waiting.ourCpu * 1e6 / waiting.virtualSeconds;
    state.counters["file_wait_wakeups_per_s"] = double(waiting.wakeUps) / waiting.virtualSeconds;
}

// One job whose file never comes: the whole 600 s of the file wait, to show
// what waiting costs when nothing happens.
void fileWaitToTheTimeOut(benchmark::State &state)
{
    Span waiting;
    for (auto _ : state) {
        state.PauseTiming();
        BatchRun run(BatchRun::Logic::neverWritesTheFile);
        state.ResumeTiming();
        const std::vector<StemFigures> figures = run.run(1);
        state.PauseTiming();
        if (figures.size() != 1 || figures[0].fileWait.virtualSeconds < 600) {
            state.SkipWithError("the file wait did not run to its time-out");
            return;
        }
        waiting.virtualSeconds += figures[0].fileWait.virtualSeconds;
        waiting.ourCpu += figures[0].fileWait.ourCpu;
        waiting.wakeUps += figures[0].fileWait.wakeUps;
        state.ResumeTiming();
    }
    state.counters["waited_virtual_s"] = waiting.virtualSeconds / double(state.iterations());
    state.counters["our_cpu_ms"] = waiting.ourCpu * 1e3 / double(state.iterations());
    state.counters["our_cpu_us_per_s"] = waiting.ourCpu * 1e6 / waiting.virtualSeconds;
    state.counters["wakeups_per_s"] = double(waiting.wakeUps) / waiting.virtualSeconds;
}

} // namespace

BENCHMARK(bounceBatch)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(fileWaitToTheTimeOut)->Unit(benchmark::kMillisecond)->Iterations(3);
