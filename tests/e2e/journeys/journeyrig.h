#pragma once

#include "guisupport/shotrecorder.h"
#include "platform/sim/simproject.h"
#include "platform/virtualclock.h"
#include "support/answeringfolderchooser.h"
#include "support/jobstatehooks.h"
#include "support/recordingalertpresenter.h"
#include "support/recordingfilerevealer.h"
#include "support/recordingnotifier.h"
#include "support/recordingstatusitem.h"
#include "support/waituntil.h"
#include "wiring/quaverlaywiring.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace qv {
class BatchStart;
class MainWindow;
class StemGroupEditorView;
} // namespace qv

namespace qv::test {

// The whole application as the composition root builds it, on the
// simulator's virtual time, in the home the test binary made for itself.
// What the desktop does is recorded or answered by the test: alerts, the
// folder panel, notifications, the file browser, the status items and the
// request to quit. Batches run on a worker thread, the rest on the GUI
// thread; the onboarding looks again every few milliseconds.
class JourneyRig {
public:
    enum class Runtime {
        // The virtual clock, the simulator's file events, the automation inline.
        test,
        // The application's own: real time sped up, a worker thread per
        // strand, inotify. The clock cannot be stepped.
        application,
    };

    // Starts from a fresh installation: no defaults, no Application Support;
    // Logic has the project open.
    explicit JourneyRig(const QString &journey, SimProject project = SimProject::demo(), Runtime runtime = Runtime::test);
    ~JourneyRig();

    JourneyRig(const JourneyRig &) = delete;
    JourneyRig &operator=(const JourneyRig &) = delete;

    // Starts the application and opens its first window; the simulator is
    // set up before the window shows.
    MainWindow &launch(const std::function<void(SimMacOS &)> &beforeWindow = {});
    // Ends the application and starts it again over the same home.
    MainWindow &relaunch();

    // Launches and walks the onboarding to the editor as a returning user
    // would, the first-use guide dismissed when it shows.
    StemGroupEditorView &launchToEditor();
    // Ends the application, then launches it to the editor again over the same home.
    StemGroupEditorView &relaunchToEditor();

    QuaverlayWiring &wiring() { return *m_wiring; }
    QuaverlayApp &app() { return m_wiring->app(); }
    AppState &state();
    SimMacOS &mac() { return m_wiring->mac(); }
    SimLogicPro &logic() { return m_wiring->logic(); }
    // The first open window.
    MainWindow &window();
    // The editor of the first window; a test failure when it shows none.
    StemGroupEditorView &editor();
    BatchStart &batchStart();

    // Steps into each job's states on the orchestrator's worker; made at each launch.
    JobStateHooks &hooks() { return *m_hooks; }
    // Starts a batch and holds the stem's job at its file wait, shown in the
    // status menu: the menu takes a state only a second after the one it took
    // last, so the job is first held as its bounce starts while a second passes.
    std::unique_ptr<JobStateHooks::HeldJob> holdAtFileWait(const QString &stemName, const std::function<void()> &start);
    RecordingAlertPresenter &alerts() { return *m_alerts; }
    AnsweringFolderChooser &folderChooser() { return *m_folderChooser; }
    RecordingNotifier &notifier() { return *m_notifier; }
    RecordingFileRevealer &revealer() { return *m_revealer; }
    // The item of the menu-bar controller made nth in this launch.
    RecordingStatusItem &statusItem(std::size_t nth = 0) { return *m_statusItems.at(nth); }
    int quitRequests() const { return m_quitRequests; }

    // A picture of the first window once pending events and layouts are handled.
    void shot(const QString &step);
    void shot(QWidget &widget, const QString &step);

    // Clicks the visible button of that text; a test failure when there is none.
    static void press(const QWidget &root, const QString &text);

private:
    void end();

    // Where this launch's GUI work is posted; it goes with the launch, and
    // with it any work still queued for the application that ended.
    std::unique_ptr<QObject> m_guiContext;
    SimProject m_project;
    Runtime m_runtime;
    ShotRecorder m_shots;
    std::unique_ptr<QuaverlayWiring> m_wiring;
    RecordingAlertPresenter *m_alerts = nullptr;
    AnsweringFolderChooser *m_folderChooser = nullptr;
    RecordingNotifier *m_notifier = nullptr;
    RecordingFileRevealer *m_revealer = nullptr;
    std::vector<RecordingStatusItem *> m_statusItems;
    int m_quitRequests = 0;
    std::shared_ptr<JobStateHooks> m_hooks;
};

} // namespace qv::test
