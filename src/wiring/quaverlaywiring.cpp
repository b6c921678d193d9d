#include "wiring/quaverlaywiring.h"

#include "app/appstate.h"
#include "automation/debuglog.h"
#include "automation/logicversiondetector.h"
#include "editor/stemgroupeditorview.h"
#include "pipeline/environmentlookup.h"
#include "pipeline/fseventswatcher.h"
#include "platform/alertpresenter.h"
#include "wiring/batchscreens.h"

#include <QDir>

namespace qv {

QuaverlayWiring::QuaverlayWiring(WiringRuntime runtime, SimProject project)
    : m_runtime(std::move(runtime))
    , m_mac(*m_runtime.clock)
    , m_logic(m_mac, std::move(project))
    , m_telemetry({m_http, *m_runtime.clock, m_defaults, m_mac.systemInfo(), m_mac.bundleInfo(), processEnvironment()})
    , m_updater({m_defaults, m_mac.bundleInfo(), m_requests, *m_runtime.alerts, *m_runtime.background, *m_runtime.gui})
    , m_diskImages(m_mac)
    , m_mover({m_mac.bundleInfo(), *m_runtime.alerts, m_processes, m_mac.workspace(), m_bundleFiles, m_diskImages})
    , m_onboarding(m_defaults, m_systemLog,
                   {m_mac.workspace(), m_mac.accessibility(), m_mac.scriptRunner(), m_mac.bundleInfo(),
                    *m_runtime.automation, *m_runtime.gui},
                   m_runtime.onboardingTimings)
{
    installLog(std::make_shared<DebugLog>(DebugLog::defaultPath(), &m_systemLog, m_runtime.clock.get(), QDir::homePath()));
    m_mac.configure([](SimKnobs &knobs) {
        knobs.mainBundle.insert(QStringLiteral("CFBundleShortVersionString"), QStringLiteral(QUAVERLAY_VERSION));
        knobs.mainBundle.insert(QStringLiteral("CFBundleVersion"), QStringLiteral(QUAVERLAY_BUILD));
        knobs.mainBundle.insert(QStringLiteral("CFBundleName"), QStringLiteral("Quaverlay"));
    });
    m_logic.launch();
    if (m_runtime.fileEvents == WiringRuntime::FileEventSource::inotify) {
        m_inotify = std::make_unique<InotifyFileEvents>(QStringList{QDir::homePath()}
                                                        + FSEventsWatcher::defaultVolumeFolders());
        // Watching starts now, so that no file written from here on is missed.
        m_inotify->currentEventId();
    }
    m_telemetry.setReportedLogicVersion(LogicVersionDetector(m_mac.workspace(), m_mac.bundleInfo()).logicVersion());
    ShellViews views = m_runtime.views ? *m_runtime.views : applicationViews();
    m_app = std::make_unique<QuaverlayApp>(appServices(), std::move(views));
}

QuaverlayWiring::~QuaverlayWiring()
{
    // A silent server would otherwise hold a worker, and the quit, until its time-out.
    m_requests.stop();
    // A run waits on the automation strand, the automation on the script
    // queue: each ends before what it waits on.
    m_runtime.orchestrator.reset();
    m_runtime.background.reset();
    m_runtime.automation.reset();
    m_runtime.scriptQueue.reset();
    m_app.reset();
    installLog(nullptr);
}

ShellViews QuaverlayWiring::applicationViews()
{
    ShellViews views;
    m_onboarding.addTo(views);
    views.editor = [this](AppState &app, QWidget *parent) {
        auto *editor = new StemGroupEditorView(app, EditorServices{*m_runtime.alerts, m_defaults}, parent);
        installBatchScreens(*editor, app,
                            {*m_runtime.folderChooser, *m_runtime.alerts, *m_runtime.notifier, *m_runtime.revealer,
                             m_mac.workspace(), m_mac.scriptRunner(), *m_runtime.automation, m_defaults},
                            app.diagnosticReporter());
        return editor;
    };
    return views;
}

FileEvents &QuaverlayWiring::fileEvents()
{
    return m_inotify ? static_cast<FileEvents &>(*m_inotify) : m_mac.fileEvents();
}

QuaverlayApp::Services QuaverlayWiring::appServices()
{
    WiringRuntime &runtime = m_runtime;
    return {AppStateServices{m_mac.accessibility(),
                             m_mac.workspace(),
                             m_mac.eventPoster(),
                             fileEvents(),
                             m_mac.scriptRunner(),
                             m_mac.systemInfo(),
                             m_mac.bundleInfo(),
                             *runtime.clock,
                             {*runtime.gui, *runtime.automation, *runtime.scriptQueue, *runtime.orchestrator,
                              *runtime.background},
                             m_defaults,
                             m_requests,
                             m_telemetry,
                             m_currentAppState,
                             *runtime.alerts,
                             m_updater,
                             processEnvironment(),
                             AppStateServices::Locations::standard()},
            m_telemetry,
            [this] { return m_mover.moveToApplicationsIfNeeded() == ApplicationMover::Outcome::quit; },
            runtime.makeStatusItem,
            runtime.quit};
}

} // namespace qv
