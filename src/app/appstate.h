#pragma once

#include "app/appstateservices.h"
#include "model/session.h"

#include <QObject>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>
#include <stop_token>

namespace qv {

class AccessibilityController;
class AppleScriptBridge;
class BounceOrchestrator;
class Clock;
class CompatibilityService;
class DiagnosticReporter;
class FSEventsWatcher;
class LogicVersionDetector;
class PreFlightChecker;
class PreFlightResult;
class SessionTemplateStore;
class StemGroupManager;
class TrackImporter;
class UpdaterService;
struct BounceJob;
struct ImportedTrack;

// The root object of the running application: the current session, the
// project name of the running batch and every long-lived service, which it
// creates in a fixed order and keeps for its lifetime. It holds the
// operations several screens share: importing Logic's tracks, loading a
// template, choosing the output folder, starting a batch and the launch checks.
//
// GUI thread only. Its operations never wait on another thread: the work runs
// on the automation strand or a worker, and every completion comes back on the
// GUI executor.
class AppState : public QObject {
    Q_OBJECT

public:
    static QString lastProjectNameKey() { return QStringLiteral("lastProjectName"); }

    explicit AppState(AppStateServices services, QObject *parent = nullptr);
    ~AppState() override;

    const Session &currentSession() const { return m_currentSession; }
    // Also the pre-flight checker's session and what the orchestrator reads.
    void setCurrentSession(Session session);
    // The project name that the last batch put into file names; empty before the first.
    const QString &logicProjectName() const { return m_logicProjectName; }

    TrackImporter &importer() { return *m_importer; }
    StemGroupManager &stemGroupManager() { return *m_stemGroupManager; }
    PreFlightChecker &preFlightChecker() { return *m_preFlightChecker; }
    BounceOrchestrator &bounceOrchestrator() { return *m_bounceOrchestrator; }
    SessionTemplateStore &templateStore() { return *m_templateStore; }
    CompatibilityService &compatibilityService() { return *m_compatibilityService; }
    UpdaterService &updaterService() { return *m_updaterService; }
    AccessibilityController &accessibilityController() { return *m_accessibilityController; }
    DiagnosticReporter &diagnosticReporter() { return *m_diagnosticReporter; }
    // The time batches date their files by.
    const Clock &clock() const { return m_services.clock; }

    // Reads Logic's tracks into the stem-group manager and remembers the
    // project's name; with suggestions, the keyword grouping of the tracks
    // read replaces the stem groups as one undo step, unless it holds the
    // same groups under new ids. Overlapping imports
    // each apply their own result, in the order asked for.
    void importTracks(bool withSuggestions, std::function<void()> done = {});
    // Makes a saved template current: its groups become the stem groups,
    // numbered by position, as one undo step; the tracks stay. A leading
    // tilde of its folder is expanded here, as everything downstream takes an
    // absolute path.
    void loadSession(const Session &session);
    // Stores the folder, a leading tilde expanded, as the output folder;
    // refuses, with an alert, a path holding a colon, which Logic's save
    // panel cannot reach.
    bool setOutputFolder(const QUrl &folder);
    // Runs the pre-flight checks before a batch. From here until they fail,
    // or until the batch they let start has ended, a batch is under way.
    void checkBeforeBounce(std::function<void(const PreFlightResult &)> done);
    // Bounces one job per stem group; queued gets those jobs before the batch
    // is asked for, done comes when the batch has ended.
    void startBounce(std::function<void()> done = {},
                     std::function<void(const QList<BounceJob> &)> queued = {});
    // Bounces the failed job again; done comes when the retry has ended.
    void retry(const QUuid &jobId, std::function<void()> done = {});
    // Whether a batch or retry asked for here has not ended yet.
    bool isBouncing() const { return m_runsInFlight > 0; }
    // Whether a batch, a retry or the checks before a batch are under way, from
    // any window: the session's naming and folder must then stay as they are.
    bool isBatchUnderWay() const { return m_batchUnderWay; }
    // Asks for Accessibility trust when missing, refreshes the matrix, and
    // empties the stem groups, as one undo step, when Logic shows another
    // project than the one seen last. A stop ends the checks before their
    // next step; done then never runs.
    void performLaunchChecks(std::stop_token stop, std::function<void()> done = {});

Q_SIGNALS:
    void currentSessionChanged();
    void logicProjectNameChanged();
    void bouncingChanged();
    void batchUnderWayChanged();

private:
    void publish();
    void restoreOutputFolder();
    void applyImport(const QList<ImportedTrack> &tracks, bool withSuggestions);
    // Logic shows this project: when it is not the one seen last, start its groups afresh.
    void adoptOpenProject(const QString &name);
    // Counts the run and ends it when the orchestrator reports its end.
    std::function<void()> trackRun(std::function<void()> done);
    void updateBatchUnderWay();

    AppStateServices m_services;
    Session m_currentSession;
    QString m_logicProjectName;
    std::unique_ptr<AppleScriptBridge> m_bridge;
    std::unique_ptr<LogicVersionDetector> m_detector;
    std::unique_ptr<CompatibilityService> m_compatibilityService;
    std::unique_ptr<AccessibilityController> m_accessibilityController;
    std::unique_ptr<TrackImporter> m_importer;
    std::unique_ptr<StemGroupManager> m_stemGroupManager;
    std::unique_ptr<SessionTemplateStore> m_templateStore;
    std::unique_ptr<PreFlightChecker> m_preFlightChecker;
    std::unique_ptr<FSEventsWatcher> m_fileWatcher;
    std::unique_ptr<BounceOrchestrator> m_bounceOrchestrator;
    std::unique_ptr<UpdaterService> m_updaterService;
    std::unique_ptr<DiagnosticReporter> m_diagnosticReporter;
    int m_runsInFlight = 0;
    int m_checksInFlight = 0;
    bool m_batchUnderWay = false;
};

} // namespace qv
