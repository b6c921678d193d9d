#pragma once

#include "app/appstate.h"
#include "app/feedupdater.h"
#include "pipeline/currentappstate.h"
#include "pipeline/telemetry.h"
#include "platform/inlineexecutor.h"
#include "platform/memorykeyvaluestore.h"
#include "support/logcapture.h"
#include "support/recordingalertpresenter.h"
#include "support/recordinghttpclient.h"
#include "support/simworld.h"

#include <QHash>
#include <QTemporaryDir>

#include <memory>

namespace qv::test {

// The application state over the simulator on virtual time, as the
// application wires it: Logic Pro with its project, in-memory user defaults,
// a recording alert presenter, the log captured, a recording HTTP client (it
// answers 200 with an empty body), the feed updater, no telemetry service and
// the application's files in a folder of its own. Every executor runs inline
// unless the test points it elsewhere before the first app().
//
// The application state is built at the first app(), so that a test can set
// defaults, knobs, environment and executors first.
class AppWorld {
public:
    explicit AppWorld(SimProject project = SimProject::demo(), bool launchLogic = true)
        : world(std::move(project), launchLogic)
    {
    }

    AppState &app()
    {
        if (!m_app) {
            m_app = std::make_unique<AppState>(services());
        }
        return *m_app;
    }

    // Destroys the application state, as the application does when it ends.
    void closeApp() { m_app.reset(); }

    // Where the stem-group store, the matrix cache and the templates live.
    QString supportFolder() const { return m_support.path(); }
    // The lines the application state and the services logged, without the prefix.
    QStringList logLines() const { return logs.messages(); }

    SimWorld world;
    LogCapture logs{&world.clock};
    MemoryKeyValueStore defaults;
    RecordingAlertPresenter alerts;
    RecordingHttpClient http;
    CurrentAppState currentAppState;
    // The process environment as the services read it.
    QHash<QString, QString> environment;

    InlineExecutor inlineExecutor;
    Executor *gui = &inlineExecutor;
    Executor *automation = &inlineExecutor;
    Executor *scriptQueue = &inlineExecutor;
    Executor *orchestrator = &inlineExecutor;
    Executor *background = &inlineExecutor;

private:
    EnvironmentLookup environmentLookup()
    {
        return [this](const QString &name) { return environment.value(name); };
    }

    AppStateServices services()
    {
        m_telemetry = std::make_unique<Telemetry>(Telemetry::Dependencies{
            http, world.clock, defaults, world.mac.systemInfo(), world.mac.bundleInfo(), environmentLookup()});
        m_updater = std::make_unique<FeedUpdater>(
            FeedUpdater::Dependencies{defaults, world.mac.bundleInfo(), http, alerts, *background, *gui});
        SimMacOS &mac = world.mac;
        return {mac.accessibility(),
                mac.workspace(),
                mac.eventPoster(),
                mac.fileEvents(),
                mac.scriptRunner(),
                mac.systemInfo(),
                mac.bundleInfo(),
                world.clock,
                {*gui, *automation, *scriptQueue, *orchestrator, *background},
                defaults,
                http,
                *m_telemetry,
                currentAppState,
                alerts,
                *m_updater,
                environmentLookup(),
                AppStateServices::Locations::under(m_support.path())};
    }

    QTemporaryDir m_support;
    std::unique_ptr<Telemetry> m_telemetry;
    std::unique_ptr<FeedUpdater> m_updater;
    std::unique_ptr<AppState> m_app;
};

} // namespace qv::test
