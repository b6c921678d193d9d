#pragma once

#include "automation/applescriptresult.h"
#include "model/session.h"
#include "pipeline/checkstatus.h"
#include "pipeline/preflightcheck.h"
#include "pipeline/preflightresult.h"

#include <QMap>
#include <QObject>

#include <functional>
#include <optional>

namespace qv {

class AccessibilityController;
class AppleScriptBridge;
class BundleInfo;
class CompatibilityService;
class Executor;
class LogicVersionDetector;
class SystemInfo;

// Verifies before a batch, in six checks that stop at the first failure, that
// Quaverlay can do the job: Logic Pro runs with a project open, the
// accessibility interface serves Quaverlay and reads Logic's main window, the
// output folder is writable with room for the batch, and Logic and System
// Events answer scripts. The checks run on the worker executor (the
// accessibility reads on the automation strand); the observable fields live on
// the GUI thread and change only through the GUI executor. The checker and
// its executors must outlive the checks of every run it starts; what a run
// sends back to the GUI thread after the checker has gone is dropped.
class PreFlightChecker : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        AppleScriptBridge &bridge;
        LogicVersionDetector &detector;
        CompatibilityService &compatibility;
        AccessibilityController &controller;
        const SystemInfo &system;
        const BundleInfo &bundle;
        Executor &worker;
        Executor &automation;
        Executor &gui;
    };
    using CheckStates = QMap<PreFlightCheck, CheckStatus>;
    using Completion = std::function<void(const PreFlightResult &)>;

    PreFlightChecker(Dependencies dependencies, Session session, QObject *parent = nullptr);

    // Read on the GUI thread.
    const CheckStates &checkStates() const { return m_checkStates; }
    bool isRunning() const { return m_isRunning; }
    // Absent until the first run ends.
    const std::optional<PreFlightResult> &lastResult() const { return m_lastResult; }
    // The project name the last passing project check found; kept by runs that stop earlier.
    const std::optional<QString> &detectedProjectName() const { return m_detectedProjectName; }
    const Session &currentSession() const { return m_currentSession; }

    // Replaces the session whose output folder, export settings and stem
    // groups the checks read. From any thread; applied on the GUI executor, at
    // once when called there.
    void setCurrentSession(Session session);

    // Starts a run with the current session; never fails. From any thread; on
    // the GUI thread isRunning and the reset checks show at once. A call while
    // a run is under way does nothing. The result reaches the completion on the
    // GUI executor, once lastResult and isRunning show the end of the run.
    void runPreFlight(Completion completion = {});

    // The free space a batch of the session is taken to need: ten minutes of
    // stereo audio per stem group (at least one group), plus a tenth.
    static qint64 estimatedBytesNeeded(const Session &session);

Q_SIGNALS:
    void checkStatesChanged();
    void isRunningChanged();
    void lastResultChanged();
    void detectedProjectNameChanged();
    void currentSessionChanged();

private:
    struct SystemEventsProbe;

    // These run on the worker.
    PreFlightResult run(const Session &session);
    PreFlightResult runChecks(const Session &session);
    std::optional<PreFlightError> checkLogicRunning();
    std::optional<PreFlightError> checkProjectOpen();
    std::optional<PreFlightError> checkAccessibility();
    std::optional<PreFlightError> checkMainWindow();
    std::optional<PreFlightError> checkOutputFolder(const Session &session);
    PreFlightResult checkScripting();
    // Logic's answer to the probe; another answer than its name counts as a script failure.
    AppleScriptResult probeLogic();
    std::optional<PreFlightError> checkSystemEvents();
    std::optional<PreFlightError> probeSystemEvents(const SystemEventsProbe &probe);
    // Refreshes the matrix, resolves the entry again into entry and probes Logic once more.
    std::optional<PreFlightError> retryAfterMatrixUpdate(const AppleScriptError &error, MatrixEntry &entry);
    std::optional<PreFlightError> checkAppMinVersion(const MatrixEntry &entry) const;

    // The front document's name by script; absent on any failure or when empty.
    std::optional<QString> projectNameViaScript();
    bool hasLogicMainWindow();
    bool isAppOlderThan(const QString &version) const;

    PreFlightError fail(PreFlightCheck check, PreFlightError error);
    void publishCheckState(PreFlightCheck check, CheckStatus status);
    void publishRunEnd(const PreFlightResult &result);
    void publishDetectedProjectName(const QString &name);

    Dependencies m_dependencies;

    // GUI thread.
    CheckStates m_checkStates;
    bool m_isRunning = false;
    std::optional<PreFlightResult> m_lastResult;
    std::optional<QString> m_detectedProjectName;
    Session m_currentSession;
};

} // namespace qv
