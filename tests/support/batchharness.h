#pragma once

#include "automation/logicversiondetector.h"
#include "automation/trackimporter.h"
#include "pipeline/bounceorchestrator.h"
#include "pipeline/compatibilityservice.h"
#include "pipeline/currentappstate.h"
#include "pipeline/fseventswatcher.h"
#include "pipeline/preflightchecker.h"
#include "pipeline/telemetry.h"
#include "platform/memorykeyvaluestore.h"
#include "platform/realclock.h"
#include "support/bouncescenario.h"
#include "support/jobstatehooks.h"
#include "support/logcapture.h"
#include "support/recordinghttpclient.h"
#include "support/staterecorder.h"

#include <QJsonObject>

#include <functional>
#include <memory>

namespace qv::test {

// What the telemetry sent: the analytics events and the error reports.
struct SentTelemetry {
    struct Event {
        QString name;
        QJsonObject properties;
    };

    QList<Event> events;
    // The "error_code" scope tag of each error report, in order.
    QStringList errorReportCodes;

    QStringList eventNames() const;
    // The properties of the events of that name, in order.
    QList<QJsonObject> eventsNamed(const QString &name) const;
    // The properties of the batch event.
    QJsonObject batchSummary() const { return eventsNamed(QStringLiteral("batch_bounce_completed")).value(0); }
};

// The bounce road of the application on the simulator, on virtual time and
// without a window: Logic Pro with a project, the track import, the keyword
// grouping, the pre-flight checks, the compatibility matrix, the file watcher,
// the telemetry (both services switched on, answered by a recording client)
// and the bounce orchestrator, wired as the application wires them. Every
// executor runs inline unless a worker is given for the orchestrator.
class BatchHarness {
public:
    explicit BatchHarness(SimProject project = SimProject::demo(), Executor *worker = nullptr);
    ~BatchHarness();

    BatchHarness(const BatchHarness &) = delete;
    BatchHarness &operator=(const BatchHarness &) = delete;

    // Imports Logic's tracks and groups them by keywords, as an import with suggestions does.
    QList<StemGroup> importGroups();
    // Groups of the demo project's tracks: name, then track names.
    static QList<StemGroup> groups(const QList<QPair<QString, QStringList>> &groups);

    // Makes the groups the session's, runs the pre-flight checks (a failure is
    // a test failure) and takes the detected project name as the application
    // state does; one pending job per group.
    QList<BounceJob> prepareBatch(const QList<StemGroup> &groups);
    // Prepares the batch and runs it to its end.
    OrchestratorSnapshot runBatch(const QList<StemGroup> &groups);
    OrchestratorSnapshot retry(const QUuid &jobId);
    // Publishes the bundled matrix with every entry edited, as the backend
    // would, and refreshes the compatibility service from it.
    void adoptMatrix(const std::function<void(QJsonObject &entry)> &edit);
    // Runs the action once, on the orchestrator's worker, when the state is
    // entered during the job of the named stem. Hooks are set before a run.
    void on(OrchestratorState state, const QString &stemName, std::function<void()> action);

    BounceOrchestrator &orchestrator() { return *m_orchestrator; }
    // Every state change since the harness was made, in order, by name.
    QStringList states() const;
    // The states of one job that goes all the way.
    static QStringList jobStates();
    // The states of a batch whose jobs all go all the way.
    static QStringList batchStates(int jobs);
    // Each job's status: "done", "skipped", "failed: " and its text, ...
    static QStringList statuses(const OrchestratorSnapshot &snapshot);
    // The names in the output folder, sorted.
    QStringList outputFiles() const;
    QString outputFolder() const { return scenario.outputFolder(); }
    // The log lines of the job pipeline ("[Bounce] ...").
    QStringList bounceLog() const;
    // Ends the orchestrator and the telemetry, so that everything queued has
    // been sent, and returns it; nothing can run afterwards.
    SentTelemetry sentTelemetry();

    BounceScenario scenario;
    SimWorld &world;
    LogCapture logs;
    Session session;
    InlineExecutor inlineExecutor;
    LogicVersionDetector detector;
    // The backend the matrix is downloaded from; refuses until told otherwise.
    RecordingHttpClient matrixBackend;
    MemoryKeyValueStore defaults;
    CurrentAppState appState;
    CompatibilityService compatibility;
    FSEventsWatcher watcher;
    TrackImporter importer;
    PreFlightChecker checker;

private:
    RecordingHttpClient m_telemetryHttp;
    // Real time, so that ending the telemetry lets its queue drain.
    RealClock m_telemetryClock;
    std::unique_ptr<Telemetry> m_telemetry;
    std::unique_ptr<BounceOrchestrator> m_orchestrator;
    std::shared_ptr<StateRecorder> m_states;
    std::shared_ptr<JobStateHooks> m_hooks;
    int m_publishedMatrices = 0;
};

} // namespace qv::test
