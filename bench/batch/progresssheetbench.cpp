#include "app/appstate.h"
#include "batch/batchbounceview.h"
#include "generatedproject.h"
#include "instantlogic.h"
#include "model/stemgroupmanager.h"
#include "pipeline/bounceorchestrator.h"
#include "platform/eventloopexecutor.h"
#include "platform/strandexecutor.h"
#include "support/appworld.h"
#include "support/recordingfilerevealer.h"
#include "support/recordingnotifier.h"
#include "widgetbenchmain.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace {

using Seconds = std::chrono::duration<double>;
using Wall = std::chrono::steady_clock;

// What the process holds: the heap in use, and what the system gives it.
struct Memory {
    double heapMb = 0;
    double residentMb = 0;

    static Memory now()
    {
        const struct mallinfo2 heap = mallinfo2();
        QFile statm(QStringLiteral("/proc/self/statm"));
        double residentPages = 0;
        if (statm.open(QIODevice::ReadOnly)) {
            residentPages = statm.readAll().split(' ').value(1).toDouble();
        }
        constexpr double kMb = 1024.0 * 1024.0;
        return {double(heap.uordblks + heap.hblkhd) / kMb, residentPages * double(sysconf(_SC_PAGESIZE)) / kMb};
    }
};

// The most the process held while it lived, looked at every few milliseconds
// from a thread of its own: the GUI thread may be too busy to look.
class PeakMemory {
public:
    PeakMemory()
        : m_thread([this](std::stop_token stop) {
            while (!stop.stop_requested()) {
                const Memory now = Memory::now();
                {
                    std::lock_guard lock(m_mutex);
                    m_peak.heapMb = std::max(m_peak.heapMb, now.heapMb);
                    m_peak.residentMb = std::max(m_peak.residentMb, now.residentMb);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        })
    {
    }

    Memory peak()
    {
        std::lock_guard lock(m_mutex);
        return m_peak;
    }

private:
    std::mutex m_mutex;
    Memory m_peak;
    std::jthread m_thread;
};

// Holds the orchestrator's worker at each state it enters until the bench
// lets it go on, so that the GUI thread takes one state change at a time; once
// opened it lets the worker run as it would in the application.
class StateGate : public qv::OrchestratorSubscriber {
public:
    void stateChanged(qv::OrchestratorState state) override
    {
        std::unique_lock lock(m_mutex);
        m_lastState = state;
        ++m_entered;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open || m_allowed >= m_entered; });
    }

    // Waits until the worker has entered a state it was not let past.
    void awaitHeld()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_entered > m_allowed; });
    }

    void letGo()
    {
        std::lock_guard lock(m_mutex);
        m_allowed = m_entered;
        m_changed.notify_all();
    }

    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

    bool heldAtIdle()
    {
        std::lock_guard lock(m_mutex);
        return m_lastState == qv::OrchestratorState::idle;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    quint64 m_entered = 0;
    quint64 m_allowed = 0;
    bool m_open = false;
    qv::OrchestratorState m_lastState = qv::OrchestratorState::idle;
};

// Lets the GUI thread take what has been posted to it: the queued state
// change, then the layouts and repaints that it asked for.
void takePostedEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// A generated project with audible audio tracks alone, so that every stem of
// one track is bounced.
qv::SimProject audibleProject(int tracks)
{
    qv::SimProject project = qv::bench::generatedProject(tracks);
    for (qv::SimTrack &track : project.tracks) {
        track.kind = QStringLiteral("audio");
        track.muted = false;
    }
    return project;
}

// One stem per track of a generated project on a simulated Logic that answers
// at once, with the orchestrator on a worker of its own and the progress
// sheet on the GUI thread, wired as the application wires them.
class FollowedBatch {
public:
    explicit FollowedBatch(int stems)
        : m_world(audibleProject(stems))
    {
        m_world.orchestrator = &m_worker;
        m_world.gui = &m_gui;
        qv::bench::makeInstant(m_world.world.mac, m_world.world.logic);
        m_world.app().setOutputFolder(QUrl::fromLocalFile(m_output.path()));
        QList<qv::StemGroup> groups;
        for (const qv::SimTrack &track : m_world.world.logic.project().tracks) {
            qv::StemGroup group = qv::StemGroup::withName(track.name, groups.size());
            group.trackNames = {track.name};
            groups.append(group);
        }
        m_world.app().stemGroupManager().setStemGroups(groups);
    }

    // The sheet goes first, which abandons a batch still under way.
    ~FollowedBatch()
    {
        m_sheet.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (m_gate) {
            m_gate->open();
        }
        while (m_world.app().isBouncing()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

    // A new sheet at its usual size following a new batch, held at its first state.
    void start()
    {
        m_sheet = std::make_unique<qv::BatchBounceView>(
            m_world.app(), qv::BatchBounceView::Services{m_notifier, m_revealer, m_world.world.mac.workspace()});
        m_sheet->resize(700, 500);
        m_sheet->show();
        // After the sheet, so that the sheet's state change is posted before the worker is held.
        m_gate = std::make_shared<StateGate>();
        m_world.app().bounceOrchestrator().subscribe(m_gate);
        m_sheet->startBatch();
        m_gate->awaitHeld();
        takePostedEvents();
    }

    // Lets the worker on to its next state and times how long the GUI thread
    // takes over it; a batch that has ended is followed by a new one, untimed.
    Seconds nextStateChange()
    {
        if (m_gate->heldAtIdle()) {
            m_gate->open();
            waitForTheEnd();
            start();
        }
        m_gate->letGo();
        m_gate->awaitHeld();
        const Wall::time_point begin = Wall::now();
        takePostedEvents();
        return Wall::now() - begin;
    }

    // Lets the batch run to its end as the application would: the worker
    // free, the GUI thread in its event loop. The wall time from the worker's
    // last state to the sheet having caught up with it.
    Seconds runFreely()
    {
        std::atomic<Wall::time_point::rep> workerDone{0};
        auto marker = std::make_shared<EndMarker>(workerDone);
        m_world.app().bounceOrchestrator().subscribe(marker);
        m_gate->open();
        waitForTheEnd();
        return Wall::now() - Wall::time_point(Wall::duration(workerDone.load()));
    }

    // Whether every stem of the batch has been bounced, as the sheet shows it.
    bool allDone() const
    {
        const qv::BatchProgress &progress = m_sheet->progress();
        return progress.isComplete() && progress.done() == progress.jobs().size();
    }

private:
    // Notes when the worker has entered its last state, idle.
    class EndMarker : public qv::OrchestratorSubscriber {
    public:
        explicit EndMarker(std::atomic<Wall::time_point::rep> &at)
            : m_at(at)
        {
        }
        void stateChanged(qv::OrchestratorState state) override
        {
            if (state == qv::OrchestratorState::idle) {
                m_at = Wall::now().time_since_epoch().count();
            }
        }

    private:
        std::atomic<Wall::time_point::rep> &m_at;
    };

    void waitForTheEnd()
    {
        QEventLoop loop;
        QObject::connect(&m_world.app(), &qv::AppState::bouncingChanged, &loop, [this, &loop] {
            if (!m_world.app().isBouncing()) {
                loop.quit();
            }
        });
        if (m_world.app().isBouncing()) {
            loop.exec();
        }
        takePostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QObject m_guiContext;
    qv::EventLoopExecutor m_gui{m_guiContext};
    qv::StrandExecutor m_worker;
    qv::test::AppWorld m_world;
    QTemporaryDir m_output;
    qv::test::RecordingNotifier m_notifier;
    qv::test::RecordingFileRevealer m_revealer;
    std::unique_ptr<qv::BatchBounceView> m_sheet;
    std::shared_ptr<StateGate> m_gate;
};

// One state change of the orchestrator, from the sheet taking it to the sheet
// drawn again, with a row per job: it should not grow with the rows.
void stateChange(benchmark::State &state)
{
    FollowedBatch batch(int(state.range(0)));
    batch.start();
    for (auto _ : state) {
        state.SetIterationTime(batch.nextStateChange().count());
    }
}

// A 120-stem batch run to its end while the sheet follows it, as in the
// application: the memory the process holds once it is over against before it
// started, the most it held on the way, and how long the sheet took to catch
// up with the batch after the batch's last state.
void memoryOverABatch(benchmark::State &state)
{
    for (auto _ : state) {
        FollowedBatch batch(int(state.range(0)));
        batch.start();
        const Memory before = Memory::now();
        PeakMemory peak;
        const Seconds catchUp = batch.runFreely();
        const Memory after = Memory::now();
        if (!batch.allDone()) {
            state.SkipWithError("not every stem was bounced");
        }
        state.counters["heap_before_MB"] = before.heapMb;
        state.counters["heap_peak_MB"] = std::max(peak.peak().heapMb, after.heapMb);
        state.counters["heap_after_MB"] = after.heapMb;
        state.counters["rss_before_MB"] = before.residentMb;
        state.counters["rss_peak_MB"] = std::max(peak.peak().residentMb, after.residentMb);
        state.counters["rss_after_MB"] = after.residentMb;
        state.counters["catch_up_ms"] = catchUp.count() * 1000;
    }
}

BENCHMARK(stateChange)->Arg(120)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(memoryOverABatch)->Arg(120)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return qv::bench::runWidgetBenchmarks(argc, argv);
}
