#include "pipeline/bounceorchestrator.h"

#include "automation/accessibilitycontroller.h"
#include "automation/applescriptbridge.h"
#include "automation/debuglog.h"
#include "automation/logformat.h"
#include "automation/menuclickscript.h"
#include "automation/savepaneldriver.h"
#include "automation/stemfilenames.h"
#include "pipeline/batchversion.h"
#include "pipeline/compatibilityservice.h"
#include "pipeline/currentappstate.h"
#include "pipeline/filemove.h"
#include "pipeline/fseventswatcher.h"
#include "pipeline/outputfolderfault.h"
#include "pipeline/resolvedfilename.h"
#include "pipeline/telemetry.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/keyvaluestore.h"
#include "platform/systeminfo.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <type_traits>


namespace qv {

namespace {

const QString kTransportScript = QStringLiteral("tell application \"Logic Pro\"\n"
                                                "    return playing of front document\n"
                                                "end tell");
constexpr double kDialogGoneTimeout = 5;
constexpr double kSavePanelTimeout = 20;
constexpr double kFileTimeout = 600;
// What one file name may hold on macOS's file systems, in UTF-8 bytes.
constexpr qsizetype kMaxFileNameBytes = 255;
const QString kCancelledCode = QStringLiteral("E007");
const QString kLogicQuit = QStringLiteral("Logic Pro quit before the bounce was finished");
const QString kQuitWhileBouncing = QStringLiteral("Logic Pro quit while bouncing");

// The bounce failure a job error reports, if it is one.
std::optional<BounceError> reportedError(const BounceOrchestrator::JobError &error)
{
    if (const auto *bounce = std::get_if<BounceError>(&error)) {
        return *bounce;
    }
    if (std::holds_alternative<WriterQuit>(error)) {
        return BounceError::appleScriptFailed(kLogicQuit);
    }
    return std::nullopt;
}

// The form log lines print, as the error's own description does.
QString describe(const BounceOrchestrator::JobError &error)
{
    if (const auto bounce = reportedError(error)) {
        return bounce->description();
    }
    return QStringLiteral("CancellationError()");
}

// The failure a step's result holds, if any.
template <typename... Alternatives>
std::optional<BounceOrchestrator::JobError> failureOf(const std::variant<Alternatives...> &result)
{
    if (const auto *error = std::get_if<BounceError>(&result)) {
        return *error;
    }
    if constexpr ((std::is_same_v<Alternatives, Cancelled> || ...)) {
        if (std::holds_alternative<Cancelled>(result)) {
            return Cancelled{};
        }
    }
    return std::nullopt;
}

bool isRefusedPermission(const BounceError &error)
{
    return error.kind() == BounceError::Kind::automationPermissionDenied
        || error.kind() == BounceError::Kind::systemEventsAccessibilityDenied;
}

} // namespace

BounceOrchestrator::BounceOrchestrator(Dependencies dependencies)
    : m_deps(dependencies)
    , m_events(dependencies.telemetry)
{
}

std::future<void> BounceOrchestrator::runBatch(QList<BounceJob> jobs, Ended ended)
{
    return submit(
        [this, jobs = std::move(jobs)](std::stop_token stop) mutable { runJobs(std::move(jobs), std::move(stop)); },
        std::move(ended));
}

std::future<void> BounceOrchestrator::retry(const QUuid &jobId, Ended ended)
{
    return submit([this, jobId](std::stop_token stop) { retryJob(jobId, std::move(stop)); }, std::move(ended));
}

std::future<void> BounceOrchestrator::submit(Run run, Ended ended)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    // Made now, so that cancelRun() also reaches a run still waiting its turn.
    auto source = std::make_shared<std::stop_source>();
    {
        std::lock_guard lock(m_mutex);
        m_runs.push_back(source);
    }
    m_deps.worker.post([this, run = std::move(run), ended = std::move(ended), done, source] {
        {
            std::lock_guard serial(m_runMutex);
            run(source->get_token());
        }
        {
            std::lock_guard lock(m_mutex);
            std::erase(m_runs, source);
        }
        if (ended) {
            ended();
        }
        done->set_value();
    });
    return finished;
}

void BounceOrchestrator::skip(const QUuid &jobId)
{
    std::lock_guard lock(m_mutex);
    const std::optional<qsizetype> index = indexOfJob(jobId);
    if (!index || m_queue[*index].status.kind() != BounceJobStatus::Kind::pending || m_runningIndex == index) {
        return;
    }
    m_queue[*index].status = BounceJobStatus::Kind::skipped;
}

void BounceOrchestrator::stop()
{
    std::lock_guard lock(m_mutex);
    m_isCancelled = true;
}

void BounceOrchestrator::cancelRun()
{
    std::lock_guard lock(m_mutex);
    for (const auto &run : m_runs) {
        run->request_stop();
    }
}

void BounceOrchestrator::abandon()
{
    stop();
    cancelRun();
}

OrchestratorSnapshot BounceOrchestrator::snapshot() const
{
    std::lock_guard lock(m_mutex);
    return {m_queue, m_currentJob, m_state, m_isCancelled, m_queueError};
}

void BounceOrchestrator::subscribe(const std::shared_ptr<OrchestratorSubscriber> &subscriber)
{
    std::lock_guard lock(m_mutex);
    m_subscribers.push_back(subscriber);
}

QStringList BounceOrchestrator::confirmLabels(const QMap<QString, QStringList> &labels, const QString &languageCode)
{
    const QString language = languageCode.isEmpty() ? QStringLiteral("en") : languageCode;
    if (const auto own = labels.constFind(language); own != labels.constEnd()) {
        return *own;
    }
    if (const auto english = labels.constFind(QStringLiteral("en")); english != labels.constEnd()) {
        return *english;
    }
    return {QStringLiteral("OK"), QStringLiteral("Bounce")};
}

void BounceOrchestrator::runJobs(QList<BounceJob> jobs, std::stop_token stop)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue = std::move(jobs);
        m_isCancelled = false;
        m_queueError.reset();
    }
    m_batchBaseNames.clear();
    m_folderFaultJobs.clear();
    setState(OrchestratorState::preflight);
    const qint64 version = batchVersion(snapshot().queue, m_deps.appState.snapshot(), m_deps.clock.wallNow());
    m_batchVersion = version;
    calibrateSlowness();

    const qsizetype count = snapshot().queue.size();
    for (qsizetype index = 0; index < count; ++index) {
        const QDateTime now = m_deps.clock.wallNow();
        {
            std::lock_guard lock(m_mutex);
            if (m_isCancelled) {
                break;
            }
            BounceJob &job = m_queue[index];
            // The user skipped it before its turn.
            if (job.status.kind() == BounceJobStatus::Kind::skipped) {
                continue;
            }
            job.status = BounceJobStatus::Kind::pending;
            job.startedAt = now;
            m_currentJob = job;
            m_runningIndex = index;
        }
        if (const auto error = bounceJob(index, version, stop)) {
            recordFailure(index, *error, true);
        }
    }

    QList<BounceJob> finished;
    {
        std::lock_guard lock(m_mutex);
        for (BounceJob &job : m_queue) {
            if (job.status.kind() == BounceJobStatus::Kind::pending) {
                job.status = BounceJobStatus::Kind::skipped;
            }
        }
        finished = m_queue;
    }
    m_events.summarizeBatch(finished);
    finishRun();
}

void BounceOrchestrator::retryJob(const QUuid &jobId, std::stop_token stop)
{
    const QDateTime now = m_deps.clock.wallNow();
    std::optional<qsizetype> index;
    {
        std::lock_guard lock(m_mutex);
        index = indexOfJob(jobId);
        if (!index || m_queue[*index].status.kind() != BounceJobStatus::Kind::failed) {
            return;
        }
        BounceJob &job = m_queue[*index];
        job.status = BounceJobStatus::Kind::pending;
        job.startedAt = now;
        job.completedAt.reset();
        job.outputURL.reset();
        job.resolvedFileName.reset();
        job.skipReason.reset();
        m_isCancelled = false;
        m_currentJob = job;
        m_runningIndex = index;
    }
    setState(OrchestratorState::preflight);
    calibrateSlowness();
    if (const auto error = bounceJob(*index, retryVersion(*index, jobId), stop)) {
        recordFailure(*index, *error, false);
    }
    finishRun();
}

qint64 BounceOrchestrator::retryVersion(qsizetype index, const QUuid &jobId) const
{
    const AppStateSnapshot appState = m_deps.appState.snapshot();
    const auto namesAt = [&](qint64 candidate) {
        return QStringList{
            resolveFileName(snapshot().queue, index, candidate, appState, m_deps.clock.wallNow(), otherBaseNames(index))
                .fileName};
    };
    // A stem its folder kept from being saved joins the others of its batch
    // once the folder takes files again; any other retry is worked out for
    // this job alone, at this moment.
    if (m_batchVersion && m_folderFaultJobs.contains(jobId)
        && !StemFileNames::stemFileExists(appState.outputFolderPath(), namesAt(*m_batchVersion).constFirst())) {
        return *m_batchVersion;
    }
    return freeVersion(appState, namesAt);
}

void BounceOrchestrator::recordFailure(qsizetype index, const JobError &error, bool stopsBatch)
{
    const std::optional<BounceError> bounce = reportedError(error);
    const QUuid jobId = jobAt(index).id;
    if (bounce && bounce->isOutputFolderFault()) {
        m_folderFaultJobs.insert(jobId);
    } else {
        m_folderFaultJobs.remove(jobId);
    }
    QString message = bounce ? bounce->userMessage() : kCancelledCode;
    if (const auto *quit = std::get_if<WriterQuit>(&error)) {
        message = QStringLiteral("Saved to ") + quit->partialPath.value_or(QString()) + QStringLiteral(" because ")
            + kQuitWhileBouncing + QLatin1Char('.');
    }
    const QString code = bounce ? bounce->errorCode() : kCancelledCode;
    changeJob(index, [&](BounceJob &job) { job.status = BounceJobStatus::failed(message); });
    if (bounce) {
        m_deps.telemetry.captureError(*bounce);
    } else {
        m_deps.telemetry.captureError(QStringLiteral("CancellationError"), describe(error), code);
    }
    m_deps.telemetry.trackErrorOccurred(code);
    if (bounce && isRefusedPermission(*bounce)) {
        std::lock_guard lock(m_mutex);
        m_queueError = *bounce;
        if (stopsBatch) {
            m_isCancelled = true;
        }
    }
}

void BounceOrchestrator::finishRun()
{
    {
        // Cleared before idle is sent, so that a subscriber reading the
        // fields at idle finds no current job.
        std::lock_guard lock(m_mutex);
        m_currentJob.reset();
        m_runningIndex.reset();
    }
    setState(OrchestratorState::idle);
}

std::optional<BounceOrchestrator::JobError> BounceOrchestrator::bounceJob(qsizetype index,
                                                                          qint64 version,
                                                                          const std::stop_token &stop)
{
    const BounceJob job = jobAt(index);
    const QString &name = job.stemGroup.name;
    if (job.stemGroup.trackNames.isEmpty()) {
        log(QStringLiteral("[Bounce] SKIP '") + name
            + QStringLiteral("' — 0 tracks assigned, would bounce full project"));
        changeJob(index, [](BounceJob &skipped) {
            skipped.skipReason = QStringLiteral("No tracks assigned");
            skipped.status = BounceJobStatus::Kind::skipped;
        });
        return std::nullopt;
    }
    // Afresh for every job, so that a matrix refreshed meanwhile takes effect.
    const MatrixEntry entry = m_deps.compatibility.resolveEntry();
    logJobStart(name, index);
    if (auto error = checkBeforeLogic(index, version)) {
        log(QStringLiteral("[Bounce] CAUGHT ERROR '") + name + QStringLiteral("': ") + describe(*error));
        return error;
    }

    const QString &dialogTitle = entry.automation.accessibilityUI.bounceDialogTitle;
    log(QStringLiteral("[Bounce] checking for lingering bounce dialog before solo..."));
    runOn(m_deps.automation, [&] { m_deps.controller.waitForDialogGone(dialogTitle, kDialogGoneTimeout); });
    log(QStringLiteral("[Bounce] clearing any stale solos before soloing '") + name + QLatin1Char('\''));
    runOn(m_deps.automation, [&] { m_deps.controller.clearAll(); });

    // Nothing soloed yet when these fail, so nothing to clear.
    if (auto error = soloGroup(index, job.stemGroup, stop)) {
        log(QStringLiteral("[Bounce] CAUGHT ERROR '") + name + QStringLiteral("': ") + describe(*error));
        return error;
    }
    const PipelineResult result = bounceSoloed(index, version, entry, stop);
    if (const auto *error = std::get_if<JobError>(&result)) {
        log(QStringLiteral("[Bounce] CAUGHT ERROR '") + name + QStringLiteral("': ") + describe(*error));
    }
    log(QStringLiteral("[Bounce] unsoling tracks"));
    unsolo(entry.automation.timings.postBounceUnsolo, stop);
    if (const auto *error = std::get_if<JobError>(&result)) {
        return *error;
    }
    record(index, std::get<BouncedFilePlacement>(result));
    return std::nullopt;
}

std::optional<BounceOrchestrator::JobError> BounceOrchestrator::checkBeforeLogic(qsizetype index, qint64 version)
{
    // Logic could not write such a file, and the file wait would last its full time.
    const ResolvedFileName output = resolveFileName(snapshot().queue, index, version, m_deps.appState.snapshot(),
                                                    m_deps.clock.wallNow(), otherBaseNames(index));
    const qsizetype bytes = output.fileName.toUtf8().size();
    if (bytes > kMaxFileNameBytes) {
        log(QStringLiteral("[Bounce] file name '") + output.fileName
            + QStringLiteral("' is %1 bytes; a file name holds at most %2").arg(bytes).arg(kMaxFileNameBytes));
        return BounceError(BounceError::Kind::nameTooLong);
    }
    return checkOutputFolder(output.outputFolder);
}

std::optional<BounceError> BounceOrchestrator::checkOutputFolder(const QString &folder) const
{
    std::optional<BounceError> fault = outputFolderFault(folder, m_deps.system);
    if (fault) {
        log(QStringLiteral("[Bounce] output folder '") + folder + QStringLiteral("' takes no file: ")
            + fault->description());
    }
    return fault;
}

BounceOrchestrator::JobError BounceOrchestrator::traced(const JobError &error, const QString &folder) const
{
    if (!std::holds_alternative<BounceError>(error)) {
        return error;
    }
    // A folder that takes no file more likely made the step fail than anything the step saw.
    if (std::optional<BounceError> fault = checkOutputFolder(folder)) {
        return *std::move(fault);
    }
    return error;
}

QStringList BounceOrchestrator::otherBaseNames(qsizetype index) const
{
    QStringList names;
    for (auto taken = m_batchBaseNames.cbegin(); taken != m_batchBaseNames.cend(); ++taken) {
        if (taken.key() != index) {
            names.append(taken.value());
        }
    }
    return names;
}

void BounceOrchestrator::logJobStart(const QString &name, qsizetype index) const
{
    log(QStringLiteral("[Bounce] === START '") + name + QStringLiteral("' (job %1) ===").arg(index));
    const AppStateSnapshot appState = m_deps.appState.snapshot();
    log(QStringLiteral("[Bounce] outputFolderURL = ")
        + (appState.isRegistered() ? appState.outputFolderPath() : QStringLiteral("nil")));
    const QVariant stored = m_deps.defaults.value(CurrentAppState::outputFolderPathKey());
    log(QStringLiteral("[Bounce] UserDefaults outputFolderPath = ")
        + (stored.isValid() ? stored.toString() : QStringLiteral("nil")));
}

std::optional<BounceOrchestrator::JobError> BounceOrchestrator::soloGroup(qsizetype index, const StemGroup &group,
                                                                          const std::stop_token &stop)
{
    setState(OrchestratorState::soling);
    changeJob(index, [](BounceJob &job) { job.status = BounceJobStatus::Kind::soling; });
    log(QStringLiteral("[Bounce] transport check..."));
    const AppleScriptResult playing = m_deps.bridge.runWithLogicFocused(kTransportScript, stop);
    if (!playing.ok()) {
        // Some Logic versions throw here; a throw is no sign of playing.
        log(QStringLiteral("[Bounce] transport result: '<nil — Logic 12.2 threw, assuming not playing>'"));
    } else {
        log(QStringLiteral("[Bounce] transport result: '") + playing.text + QLatin1Char('\''));
        if (playing.text.toLower() == QStringLiteral("true")) {
            return BounceError(BounceError::Kind::logicIsPlaying);
        }
    }

    const QStringList &tracks = group.trackNames;
    log(QStringLiteral("[Bounce] soling %1 tracks: ").arg(tracks.size()) + LogFormat::quotedList(tracks.mid(0, 3)));
    if (const auto error =
            runOn(m_deps.automation, [&] { return m_deps.controller.soloTracks(tracks, true, m_deps.bridge); })) {
        return *error;
    }
    return std::nullopt;
}

BounceOrchestrator::PipelineResult BounceOrchestrator::bounceSoloed(qsizetype index, qint64 version,
                                                                    const MatrixEntry &entry,
                                                                    const std::stop_token &stop)
{
    const TimingConfig &timings = entry.automation.timings;
    log(QStringLiteral("[Bounce] solo OK — soloReached=true"));
    if (!waitSeconds(timings.postSoloDelay, stop) || !waitSeconds(1, stop)) {
        return Cancelled{};
    }

    log(QStringLiteral("[Bounce] solo settle delay complete — triggering bounce menu"));
    setState(OrchestratorState::triggeringBounce);
    changeJob(index, [](BounceJob &job) { job.status = BounceJobStatus::Kind::bouncing; });
    // The Logic that bounces; a file it stops writing when it quits is cut short.
    const std::optional<RunningApplication> bouncing =
        runOn(m_deps.automation, [&] { return m_deps.controller.logic(); });
    if (auto error = clickBounceMenu(entry.automation.appleScript.bounceMenuPath, stop)) {
        return *error;
    }
    log(QStringLiteral("[Bounce] bounce menu triggered OK"));
    if (!waitSeconds(timings.preBounceDelay, stop)) {
        return Cancelled{};
    }
    if (auto error = confirmDialog(entry, stop)) {
        return *error;
    }
    return saveAndPlace(index, version, bouncing, stop);
}

std::optional<BounceOrchestrator::JobError> BounceOrchestrator::confirmDialog(const MatrixEntry &entry,
                                                                              const std::stop_token &stop)
{
    const AccessibilityUIConfig &ui = entry.automation.accessibilityUI;
    const double timeout = entry.automation.timings.dialogAppearTimeout;
    setState(OrchestratorState::awaitingDialog);
    log(QStringLiteral("[Bounce] awaiting dialog '") + ui.bounceDialogTitle + QStringLiteral("' timeout=")
        + LogFormat::seconds(timeout) + QLatin1Char('s'));
    const DialogWaitResult dialog = runOn(m_deps.automation, [&] {
        return m_deps.controller.waitForBounceDialog(ui.bounceDialogTitle, timeout, stop);
    });
    if (auto error = failureOf(dialog)) {
        return error;
    }

    log(QStringLiteral("[Bounce] dialog found OK"));
    setState(OrchestratorState::confirmingDialog);
    const QStringList labels = confirmLabels(ui.confirmButtonLabels, m_deps.system.languageCode());
    log(QStringLiteral("[Bounce] trying confirm labels ") + LogFormat::quotedList(labels)
        + QStringLiteral(" in dialog"));
    if (const auto error = runOn(m_deps.automation, [&] {
            return m_deps.controller.pressDialogButton(labels, ui.bounceDialogTitle, std::get<AXElement>(dialog));
        })) {
        return *error;
    }
    log(QStringLiteral("[Bounce] confirm click OK"));
    return std::nullopt;
}

BounceOrchestrator::PipelineResult BounceOrchestrator::saveAndPlace(qsizetype index, qint64 version,
                                                                    const std::optional<RunningApplication> &bouncing,
                                                                    const std::stop_token &stop)
{
    const AppStateSnapshot appState = m_deps.appState.snapshot();
    const ResolvedFileName output = resolveFileName(snapshot().queue, index, version, appState,
                                                    m_deps.clock.wallNow(), otherBaseNames(index));
    m_batchBaseNames.insert(index, output.baseName);
    log(QStringLiteral("[Bounce] handling save panel for '") + output.baseName + QStringLiteral("' → ")
        + output.outputFolder);
    // A template with a version replaces no file, but a name the version
    // cannot change may still be taken: the stem is then saved under a name
    // of its own, and the placement leaves it there and says where.
    QString savedBaseName = output.baseName;
    if (replacesNoFile(appState) && StemFileNames::stemFileExists(output.outputFolder, output.fileName)) {
        savedBaseName = SavePanelDriver::temporaryName(output.baseName);
        log(QStringLiteral("[Bounce] '") + output.fileName
            + QStringLiteral("' is taken at every version -- saving as '") + savedBaseName + QLatin1Char('\''));
    }
    const QString savedFileName = savedBaseName + QLatin1Char('.') + QFileInfo(output.fileName).suffix();
    const SavePanelOutcome outcome = runOn(m_deps.automation, [&] {
        return m_deps.controller.handleSavePanel(savedBaseName, savedFileName,
                                                 QUrl::fromLocalFile(output.outputFolder), kSavePanelTimeout,
                                                 m_deps.bridge);
    });
    if (auto error = failureOf(outcome)) {
        return traced(*error, output.outputFolder);
    }
    const SavePanelResult &panel = std::get<SavePanelResult>(outcome);

    log(QStringLiteral("[Bounce] save panel handled OK — navConfirmed=")
        + (panel.navigationConfirmed ? QStringLiteral("true") : QStringLiteral("false")));
    setState(OrchestratorState::awaitingFile);
    changeJob(index, [](BounceJob &job) { job.status = BounceJobStatus::Kind::completing; });
    const QDateTime jobStart = jobAt(index).startedAt.value_or(m_deps.clock.wallNow());
    // A Logic that quit, or another one launched since, writes no more of this file.
    const auto logicGone = [&] {
        const auto logic = runOn(m_deps.automation, [&] { return m_deps.controller.logic(); });
        return !bouncing || !logic || logic->pid != bouncing->pid;
    };
    const auto folderFault = [this](const QString &folder) { return outputFolderFault(folder, m_deps.system); };
    const FileWaitResult found =
        m_deps.fsWatcher.waitForFile(panel.effectiveBaseName, output.outputFolder, jobStart, panel.eventIdBeforeBounce,
                                     kFileTimeout, stop, {logicGone, folderFault});
    if (const auto *quit = std::get_if<WriterQuit>(&found)) {
        if (!quit->partialPath) {
            log(QStringLiteral("[Bounce] ") + kQuitWhileBouncing + QStringLiteral(" — no file written"));
            return BounceError::appleScriptFailed(kLogicQuit);
        }
        return WriterQuit{keepCutShort(*quit->partialPath, output.baseName, kQuitWhileBouncing)};
    }
    if (const auto *abandoned = std::get_if<AbandonedFile>(&found)) {
        if (abandoned->partialPath) {
            keepCutShort(*abandoned->partialPath, output.baseName, abandoned->reason.description());
        }
        return traced(abandoned->reason, output.outputFolder);
    }
    if (auto error = failureOf(found)) {
        return traced(*error, output.outputFolder);
    }
    return placeBouncedFile(std::get<FoundFile>(found), output.baseName, panel.effectiveBaseName, output.outputFolder);
}

QString BounceOrchestrator::keepCutShort(const QString &path, const QString &baseName, const QString &why) const
{
    const std::variant<QString, FileMoveError> aside = setAsideIncomplete(path, baseName);
    if (const auto *error = std::get_if<FileMoveError>(&aside)) {
        log(QStringLiteral("[Bounce] ") + why + QStringLiteral(" — '") + path
            + QStringLiteral("' is cut short; rename failed (") + error->description + QLatin1Char(')'));
        return path;
    }
    const QString &renamed = std::get<QString>(aside);
    log(QStringLiteral("[Bounce] ") + why + QStringLiteral(" — cut-short file renamed to '") + renamed
        + QLatin1Char('\''));
    return renamed;
}

std::optional<BounceOrchestrator::JobError> BounceOrchestrator::clickBounceMenu(const QStringList &menuPath,
                                                                                const std::stop_token &stop)
{
    log(QStringLiteral("[Bounce] triggering bounce menu: ") + LogFormat::quotedList(menuPath));
    const AppleScriptResult clicked = m_deps.bridge.runWithLogicFocused(MenuClickScript::forPath(menuPath), stop);
    if (clicked.ok()) {
        return std::nullopt;
    }
    const AppleScriptError &error = *clicked.error;
    log(QStringLiteral("[Bounce] FAIL menu navigation: ") + error.description());
    if (error.isAutomationRefused()) {
        log(QStringLiteral("[Bounce] FAIL -1743 at menu step — System Events lacks Accessibility TCC"));
        return BounceError(BounceError::Kind::systemEventsAccessibilityDenied);
    }
    return BounceError(BounceError::Kind::menuItemNotFound);
}

void BounceOrchestrator::unsolo(double postBounceUnsolo, const std::stop_token &stop)
{
    setState(OrchestratorState::unsoling);
    runOn(m_deps.automation, [&] { m_deps.controller.clearAll(); });
    // A cancelled run still clears its solos; the wait itself just ends.
    waitSeconds(postBounceUnsolo, stop);
}

void BounceOrchestrator::record(qsizetype index, const BouncedFilePlacement &placement)
{
    setState(OrchestratorState::recordingResult);
    const QString fileName = QFileInfo(placement.finalPath).fileName();
    const QDateTime now = m_deps.clock.wallNow();
    changeJob(index, [&](BounceJob &job) {
        job.status = placement.note ? BounceJobStatus::failed(*placement.note) : BounceJobStatus::Kind::done;
        job.outputURL = QUrl::fromLocalFile(placement.finalPath);
        job.resolvedFileName = fileName;
        job.completedAt = now;
    });
    const BounceJob job = jobAt(index);
    log(QStringLiteral("[Bounce] === DONE '") + job.stemGroup.name + QStringLiteral("' → '") + fileName
        + QStringLiteral("' ==="));
    m_events.sendBounceCompletedEvent(job, int(snapshot().queue.size()), m_deps.appState.snapshot());
}

bool BounceOrchestrator::waitSeconds(double seconds, const std::stop_token &stop)
{
    return m_deps.clock.sleepFor(fromSeconds(seconds), stop);
}

void BounceOrchestrator::calibrateSlowness()
{
    runOn(m_deps.automation, [&] { m_deps.controller.calibrateSlowness(); });
}

void BounceOrchestrator::setState(OrchestratorState state)
{
    std::vector<std::shared_ptr<OrchestratorSubscriber>> subscribers;
    {
        std::lock_guard lock(m_mutex);
        m_state = state;
        std::erase_if(m_subscribers, [](const auto &subscriber) { return subscriber.expired(); });
        for (const auto &subscriber : m_subscribers) {
            if (auto alive = subscriber.lock()) {
                subscribers.push_back(std::move(alive));
            }
        }
    }
    // Outside the lock, so that a subscriber may read a snapshot. Only the run
    // under way sets states, so every subscriber sees them in order.
    for (const auto &subscriber : subscribers) {
        subscriber->stateChanged(state);
    }
}

std::optional<qsizetype> BounceOrchestrator::indexOfJob(const QUuid &jobId) const
{
    for (qsizetype index = 0; index < m_queue.size(); ++index) {
        if (m_queue[index].id == jobId) {
            return index;
        }
    }
    return std::nullopt;
}

BounceJob BounceOrchestrator::jobAt(qsizetype index) const
{
    std::lock_guard lock(m_mutex);
    return m_queue.at(index);
}

void BounceOrchestrator::changeJob(qsizetype index, const std::function<void(BounceJob &)> &change)
{
    std::lock_guard lock(m_mutex);
    BounceJob &job = m_queue[index];
    change(job);
    m_currentJob = job;
}

} // namespace qv
