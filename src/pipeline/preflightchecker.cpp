#include "pipeline/preflightchecker.h"

#include "automation/accessibilitycontroller.h"
#include "automation/applescriptbridge.h"
#include "automation/debuglog.h"
#include "automation/logicversiondetector.h"
#include "automation/tracklistreader.h"
#include "pipeline/appstatesnapshot.h"
#include "pipeline/bytecountformat.h"
#include "pipeline/compatibilityservice.h"
#include "pipeline/outputfolderfault.h"
#include "pipeline/versioncomparison.h"
#include "platform/bundleinfo.h"
#include "platform/executor.h"
#include "platform/guiroundtrip.h"
#include "platform/systeminfo.h"
#include "platform/axnames.h"

#include <QDir>

#include <cmath>

namespace qv {

namespace {

const QString kLogicName = QStringLiteral("Logic Pro");

const QString kProjectNameScript = QStringLiteral("tell application \"Logic Pro\"\n"
                                                  "    if (count of documents) > 0 then\n"
                                                  "        return name of document 1\n"
                                                  "    else\n"
                                                  "        return \"\"\n"
                                                  "    end if\n"
                                                  "end tell");
const QString kLogicProbeScript = QStringLiteral("tell application \"Logic Pro\"\n    return name\nend tell");
const QString kShortVersionKey = QStringLiteral("CFBundleShortVersionString");

bool isRefusal(const AppleScriptResult &result)
{
    return result.error && result.error->isAutomationRefused();
}

} // namespace

// One of the two System Events probes of check 6 and its log texts.
struct PreFlightChecker::SystemEventsProbe {
    QString script;
    // "probing System Events <authorization> authorization"
    QString authorization;
    // "System Events <name> probe OK", "... probe non-fatal error"
    QString name;
    // "FAIL — System Events <refusal> (-1743)"
    QString refusal;
    PreFlightError error;
};

PreFlightChecker::PreFlightChecker(Dependencies dependencies, Session session, QObject *parent)
    : QObject(parent)
    , m_dependencies(dependencies)
    , m_currentSession(std::move(session))
{
    for (const PreFlightCheck check : allPreFlightChecks) {
        m_checkStates.insert(check, CheckStatus::idle());
    }
}

void PreFlightChecker::setCurrentSession(Session session)
{
    runHereOrPostGuarded(m_dependencies.gui, this, [this, session = std::move(session)] {
        m_currentSession = session;
        Q_EMIT currentSessionChanged();
    });
}

void PreFlightChecker::runPreFlight(Completion completion)
{
    // On the GUI executor: the session is taken after any change posted
    // before, and a run asked for while one is under way (a double click) is
    // dropped there, before a second could be queued.
    runHereOrPostGuarded(m_dependencies.gui, this, [this, completion = std::move(completion)] {
        if (m_isRunning) {
            return;
        }
        m_isRunning = true;
        Q_EMIT isRunningChanged();
        for (const PreFlightCheck check : allPreFlightChecks) {
            m_checkStates.insert(check, CheckStatus::idle());
        }
        Q_EMIT checkStatesChanged();
        runThenResume(m_dependencies.worker, m_dependencies.gui, this,
                      [this, session = m_currentSession] { return run(session); },
                      [completion](const PreFlightResult &result) {
                          if (completion) {
                              completion(result);
                          }
                      });
    });
}

qint64 PreFlightChecker::estimatedBytesNeeded(const Session &session)
{
    const int bytesPerSample = rawValue(session.exportSettings.bitDepth).toInt() / 8;
    const double sampleRate = rawValue(session.exportSettings.sampleRate).toInt();
    const double groups = double(std::max<qsizetype>(session.stemGroups.size(), 1));
    return qint64(groups * std::ceil(bytesPerSample * sampleRate * 600 * 2) * 1.1);
}

PreFlightResult PreFlightChecker::run(const Session &session)
{
    log(QStringLiteral("[PreFlight] === runPreFlight started ==="));
    const PreFlightResult result = runChecks(session);
    if (const MatrixEntry *entry = result.entry()) {
        log(QStringLiteral("[PreFlight] === ALL CHECKS PASSED — entry=") + entry->id + QStringLiteral(" ==="));
    } else {
        log(QStringLiteral("[PreFlight] === FAILED: ") + result.error()->description() + QStringLiteral(" ==="));
    }
    publishRunEnd(result);
    return result;
}

PreFlightResult PreFlightChecker::runChecks(const Session &session)
{
    std::optional<PreFlightError> failure = checkLogicRunning();
    if (!failure) {
        failure = checkProjectOpen();
    }
    if (!failure) {
        failure = checkAccessibility();
    }
    if (!failure) {
        failure = checkMainWindow();
    }
    if (!failure) {
        failure = checkOutputFolder(session);
    }
    return failure ? PreFlightResult::failure(*failure) : checkScripting();
}

std::optional<PreFlightError> PreFlightChecker::checkLogicRunning()
{
    publishCheckState(PreFlightCheck::logicRunning, CheckStatus::running());
    log(QStringLiteral("[PreFlight] check 1/6: logicRunning"));
    if (!m_dependencies.detector.isLogicRunning()) {
        log(QStringLiteral("[PreFlight] check 1/6: FAIL — Logic not running"));
        return fail(PreFlightCheck::logicRunning, PreFlightError::Kind::logicNotRunning);
    }
    log(QStringLiteral("[PreFlight] check 1/6: PASS — Logic running"));
    publishCheckState(PreFlightCheck::logicRunning, CheckStatus::passed(kLogicName));
    return std::nullopt;
}

std::optional<PreFlightError> PreFlightChecker::checkProjectOpen()
{
    publishCheckState(PreFlightCheck::projectOpen, CheckStatus::running());
    log(QStringLiteral("[PreFlight] check 2/6: projectOpen — trying AppleScript first"));
    QString name;
    QString source;
    if (const std::optional<QString> scripted = projectNameViaScript()) {
        name = *scripted;
        source = QStringLiteral("AppleScript");
        log(QStringLiteral("[PreFlight] check 2/6: AppleScript returned '") + name + QLatin1Char('\''));
    } else {
        log(QStringLiteral("[PreFlight] check 2/6: AppleScript returned empty — falling back to AX window title"));
        AccessibilityController &controller = m_dependencies.controller;
        name = runOn(m_dependencies.automation, [&controller] { return TrackListReader(controller).projectNameFromTracksWindow(); });
        source = QStringLiteral("AX");
        log(QStringLiteral("[PreFlight] check 2/6: AX window title returned '")
            + (name.isEmpty() ? QStringLiteral("<empty>") : name) + QLatin1Char('\''));
        if (name.isEmpty()) {
            log(QStringLiteral("[PreFlight] check 2/6: FAIL — both AppleScript and AX found no open project"));
            return fail(PreFlightCheck::projectOpen, PreFlightError::Kind::noProjectOpen);
        }
    }
    log(QStringLiteral("[PreFlight] check 2/6: PASS via ") + source + QStringLiteral(" — project '") + name + QLatin1Char('\''));
    publishDetectedProjectName(name);
    publishCheckState(PreFlightCheck::projectOpen, CheckStatus::passed(name));
    return std::nullopt;
}

std::optional<QString> PreFlightChecker::projectNameViaScript()
{
    const AppleScriptResult result = m_dependencies.bridge.execute(kProjectNameScript);
    if (!result.ok() || result.text.isEmpty()) {
        return std::nullopt;
    }
    return result.text;
}

std::optional<PreFlightError> PreFlightChecker::checkAccessibility()
{
    publishCheckState(PreFlightCheck::accessibilityGranted, CheckStatus::running());
    AccessibilityController &controller = m_dependencies.controller;
    const AXError probe = runOn(m_dependencies.automation, [&controller] { return controller.checkAccessibilityPermission(); });
    const QString code = QString::number(axErrorCode(probe));
    log(QStringLiteral("[PreFlight] check 3/6: accessibilityGranted (AX probe raw error=") + code + QLatin1Char(')'));
    if (probe != AXError::Success) {
        log(QStringLiteral("[PreFlight] check 3/6: FAIL — AX probe denied (raw error=") + code + QLatin1Char(')'));
        return fail(PreFlightCheck::accessibilityGranted, PreFlightError::Kind::accessibilityNotGranted);
    }
    log(QStringLiteral("[PreFlight] check 3/6: PASS — Accessibility granted"));
    publishCheckState(PreFlightCheck::accessibilityGranted, CheckStatus::passed(QStringLiteral("Granted")));
    return std::nullopt;
}

std::optional<PreFlightError> PreFlightChecker::checkMainWindow()
{
    publishCheckState(PreFlightCheck::axWindowFound, CheckStatus::running());
    log(QStringLiteral("[PreFlight] check 4/6: axWindowFound"));
    if (!hasLogicMainWindow()) {
        log(QStringLiteral("[PreFlight] check 4/6: FAIL — kAXMainWindowAttribute not found for Logic"));
        return fail(PreFlightCheck::axWindowFound, PreFlightError::Kind::axWindowNotFound);
    }
    log(QStringLiteral("[PreFlight] check 4/6: PASS — Logic AX main window found"));
    publishCheckState(PreFlightCheck::axWindowFound, CheckStatus::passed(QStringLiteral("Window accessible")));
    return std::nullopt;
}

bool PreFlightChecker::hasLogicMainWindow()
{
    AccessibilityController &controller = m_dependencies.controller;
    return runOn(m_dependencies.automation, [&controller] {
        const std::optional<RunningApplication> logic = controller.logic();
        if (!logic) {
            return false;
        }
        Accessibility &accessibility = controller.accessibility();
        // Only whether the read succeeds matters, not the window.
        return accessibility.copyAttribute(accessibility.applicationElement(logic->pid), ax::mainWindow).ok();
    });
}

std::optional<PreFlightError> PreFlightChecker::checkOutputFolder(const Session &session)
{
    publishCheckState(PreFlightCheck::outputFolderReady, CheckStatus::running());
    // The same expansion as the batch's, so this is the folder the stems go to.
    const QString path = AppStateSnapshot(session, {}).outputFolderPath();
    log(QStringLiteral("[PreFlight] check 5/6: outputFolderReady — '") + path + QLatin1Char('\''));
    // A folder that cannot be made fails the writability test below.
    QDir().mkpath(path);
    if (!isWritableFolder(path)) {
        log(QStringLiteral("[PreFlight] check 5/6: FAIL — output folder not writable: '") + path + QLatin1Char('\''));
        return fail(PreFlightCheck::outputFolderReady, PreFlightError::Kind::outputFolderNotWritable);
    }
    // An unreadable capacity counts as no room.
    const qint64 available = m_dependencies.system.volumeAvailableCapacity(path).value_or(0);
    const qint64 needed = estimatedBytesNeeded(session);
    if (needed >= available) {
        log(QStringLiteral("[PreFlight] check 5/6: FAIL — insufficient disk space (need %1, have %2)")
                .arg(QString::number(needed), QString::number(available)));
        return fail(PreFlightCheck::outputFolderReady, PreFlightError::insufficientDiskSpace(needed, available));
    }
    const QString detail = ByteCountFormat::fileStyle(available) + QStringLiteral(" free");
    log(QStringLiteral("[PreFlight] check 5/6: PASS — ") + detail);
    publishCheckState(PreFlightCheck::outputFolderReady, CheckStatus::passed(detail));
    return std::nullopt;
}

PreFlightResult PreFlightChecker::checkScripting()
{
    publishCheckState(PreFlightCheck::appleScriptProbe, CheckStatus::running());
    log(QStringLiteral("[PreFlight] check 6/6: appleScriptProbe"));
    MatrixEntry entry = m_dependencies.compatibility.resolveEntry();

    const AppleScriptResult probe = probeLogic();
    std::optional<PreFlightError> failure;
    if (probe.ok()) {
        failure = checkSystemEvents();
    } else if (isRefusal(probe)) {
        log(QStringLiteral("[PreFlight] check 6/6: FAIL — Automation permission denied (-1743)"));
        failure = fail(PreFlightCheck::appleScriptProbe, PreFlightError::Kind::appleScriptProbeFailed);
    } else {
        failure = retryAfterMatrixUpdate(*probe.error, entry);
    }
    if (!failure) {
        failure = checkAppMinVersion(entry);
    }
    return failure ? PreFlightResult::failure(*failure) : PreFlightResult::success(entry);
}

AppleScriptResult PreFlightChecker::probeLogic()
{
    const AppleScriptResult probe = m_dependencies.bridge.runWithLogicFocused(kLogicProbeScript);
    if (!probe.ok()) {
        return probe;
    }
    log(QStringLiteral("[PreFlight] check 6/6: probe result='") + probe.text + QLatin1Char('\''));
    if (probe.text != kLogicName) {
        return AppleScriptResult::failure(
            AppleScriptError::executionFailed(-1, QStringLiteral("Unexpected probe result: ") + probe.text));
    }
    return probe;
}

std::optional<PreFlightError> PreFlightChecker::checkSystemEvents()
{
    log(QStringLiteral("[PreFlight] check 6/6: PASS — Logic communication verified"));
    const SystemEventsProbe probes[] = {
        {QStringLiteral("tell application \"System Events\"\n    return name of first process\nend tell"),
         QStringLiteral("Automation"), QStringLiteral("Automation"), QStringLiteral("Automation not authorized"),
         PreFlightError::Kind::systemEventsNotAuthorized},
        {QStringLiteral("tell application \"System Events\"\n"
                        "    tell process \"Logic Pro\"\n"
                        "        return name of first menu bar item of menu bar 1\n"
                        "    end tell\n"
                        "end tell"),
         QStringLiteral("GUI-scripting (Accessibility)"), QStringLiteral("GUI-scripting"),
         QStringLiteral("Accessibility not granted"), PreFlightError::Kind::systemEventsAccessibilityNotGranted},
    };
    for (const SystemEventsProbe &probe : probes) {
        if (const std::optional<PreFlightError> failure = probeSystemEvents(probe)) {
            return failure;
        }
    }
    publishCheckState(PreFlightCheck::appleScriptProbe, CheckStatus::passed(QStringLiteral("Logic communication verified")));
    return std::nullopt;
}

std::optional<PreFlightError> PreFlightChecker::retryAfterMatrixUpdate(const AppleScriptError &error, MatrixEntry &entry)
{
    log(QStringLiteral("[PreFlight] check 6/6: probe error ") + error.description()
        + QStringLiteral(" — triggering matrix refresh and retry"));
    m_dependencies.compatibility.checkForUpdate();
    entry = m_dependencies.compatibility.resolveEntry();
    const AppleScriptResult retry = m_dependencies.bridge.runWithLogicFocused(kLogicProbeScript);
    log(QStringLiteral("[PreFlight] check 6/6: retry result='") + (retry.ok() ? retry.text : QStringLiteral("<nil>"))
        + QLatin1Char('\''));
    if (!retry.ok() || retry.text != kLogicName) {
        log(QStringLiteral("[PreFlight] check 6/6: FAIL — retry also failed"));
        return fail(PreFlightCheck::appleScriptProbe, PreFlightError::Kind::appleScriptProbeFailed);
    }
    const QString version = m_dependencies.detector.logicVersion().value_or(QStringLiteral("unknown"));
    log(QStringLiteral("[PreFlight] check 6/6: PASS after refresh — Logic ") + version);
    // The System Events probes are not run on this road.
    publishCheckState(PreFlightCheck::appleScriptProbe, CheckStatus::passed(QStringLiteral("Updated for Logic ") + version));
    return std::nullopt;
}

std::optional<PreFlightError> PreFlightChecker::probeSystemEvents(const SystemEventsProbe &probe)
{
    log(QStringLiteral("[PreFlight] check 6/6: probing System Events ") + probe.authorization + QStringLiteral(" authorization"));
    const AppleScriptResult result = m_dependencies.bridge.execute(probe.script);
    if (result.ok()) {
        log(QStringLiteral("[PreFlight] check 6/6: System Events ") + probe.name + QStringLiteral(" probe OK — '")
            + result.text + QLatin1Char('\''));
    } else if (isRefusal(result)) {
        log(QStringLiteral("[PreFlight] check 6/6: FAIL — System Events ") + probe.refusal + QStringLiteral(" (-1743)"));
        return fail(PreFlightCheck::appleScriptProbe, probe.error);
    } else {
        log(QStringLiteral("[PreFlight] check 6/6: System Events ") + probe.name
            + QStringLiteral(" probe non-fatal error: ") + result.error->description());
    }
    return std::nullopt;
}

std::optional<PreFlightError> PreFlightChecker::checkAppMinVersion(const MatrixEntry &entry) const
{
    if (!entry.appMinVersion || !isAppOlderThan(*entry.appMinVersion)) {
        return std::nullopt;
    }
    // The check keeps its passed state: the run fails after it.
    log(QStringLiteral("[PreFlight] appMinVersion check: FAIL — need ") + *entry.appMinVersion + QStringLiteral(", running ")
        + m_dependencies.bundle.mainBundleValue(kShortVersionKey).value_or(QStringLiteral("?")));
    return PreFlightError::appUpdateRequired(*entry.appMinVersion);
}

bool PreFlightChecker::isAppOlderThan(const QString &version) const
{
    const QString own = m_dependencies.bundle.mainBundleValue(kShortVersionKey).value_or(QStringLiteral("1.0.0"));
    return compareVersions(own, version) < 0;
}

PreFlightError PreFlightChecker::fail(PreFlightCheck check, PreFlightError error)
{
    publishCheckState(check, CheckStatus::failed(error));
    return error;
}

void PreFlightChecker::publishCheckState(PreFlightCheck check, CheckStatus status)
{
    postGuarded(m_dependencies.gui, this, [this, check, status = std::move(status)] {
        m_checkStates.insert(check, status);
        Q_EMIT checkStatesChanged();
    });
}

void PreFlightChecker::publishRunEnd(const PreFlightResult &result)
{
    postGuarded(m_dependencies.gui, this, [this, result] {
        m_lastResult = result;
        Q_EMIT lastResultChanged();
        if (m_isRunning) {
            m_isRunning = false;
            Q_EMIT isRunningChanged();
        }
    });
}

void PreFlightChecker::publishDetectedProjectName(const QString &name)
{
    postGuarded(m_dependencies.gui, this, [this, name] {
        if (m_detectedProjectName != name) {
            m_detectedProjectName = name;
            Q_EMIT detectedProjectNameChanged();
        }
    });
}

} // namespace qv
