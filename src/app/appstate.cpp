#include "app/appstate.h"

#include "app/diagnosticreporter.h"
#include "app/expandtilde.h"
#include "app/updaterservice.h"
#include "automation/accessibilitycontroller.h"
#include "automation/applescriptbridge.h"
#include "automation/debuglog.h"
#include "automation/logicversiondetector.h"
#include "automation/trackimporter.h"
#include "model/keywordgrouping.h"
#include "model/sessiontemplatestore.h"
#include "model/stemgroupmanager.h"
#include "pipeline/bounceorchestrator.h"
#include "pipeline/currentappstate.h"
#include "pipeline/fseventswatcher.h"
#include "pipeline/preflightchecker.h"
#include "platform/accessibility.h"
#include "platform/alertpresenter.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/guiroundtrip.h"
#include "platform/keyvaluestore.h"
#include "platform/threadaffinity.h"
#include "ui/plaintext.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace qv {

namespace {

// The folder with a leading tilde of its path expanded; the folder itself when
// its path has none, so that its stored form stays as it was.
QUrl withTildeExpanded(const QUrl &folder)
{
    const QString path = expandTilde(folder.path());
    return path == folder.path() ? folder : QUrl::fromLocalFile(path);
}

// The first component of the path holding a colon, else its last component.
QString folderNameWithColon(const QString &path)
{
    const QStringList components = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &component : components) {
        if (component.contains(QLatin1Char(':'))) {
            return component;
        }
    }
    return components.isEmpty() ? path : components.last();
}

Alert colonAlert(const QString &folderName)
{
    return {Alert::Style::warning, QStringLiteral("Folder Name Not Supported"),
            QStringLiteral("\"%1\" contains a colon (\":\"), which Logic Pro's save dialog cannot navigate to — the "
                           "file would land in the wrong folder.\n\nPlease rename the folder or choose a different "
                           "destination.")
                .arg(inWrittenOrder(folderName)),
            {{QStringLiteral("Choose Another Folder"), Alert::Button::Role::normal}}};
}

Alert templateDuringBatchAlert(const QString &templateName)
{
    return {Alert::Style::informational, QStringLiteral("A Bounce Is Under Way"),
            QStringLiteral("\"%1\" was not loaded: its folder and file naming would apply to the stems still being "
                           "bounced. Load it again once the batch has ended.")
                .arg(templateName),
            {{QStringLiteral("OK"), Alert::Button::Role::normal}}};
}

} // namespace

AppState::AppState(AppStateServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    const AppStateServices &s = m_services;
    const AppStateServices::Executors &executors = s.executors;

    m_currentSession = Session::makeDefault(s.clock.wallNow());
    m_bridge = std::make_unique<AppleScriptBridge>(s.scriptRunner, executors.scriptQueue, s.workspace, s.clock);
    m_detector = std::make_unique<LogicVersionDetector>(s.workspace, s.bundle);
    m_compatibilityService = std::make_unique<CompatibilityService>(
        s.http, s.system, [detector = m_detector.get()] { return detector->logicVersion(); }, s.environment,
        s.locations.matrix);
    m_accessibilityController =
        std::make_unique<AccessibilityController>(s.accessibility, s.workspace, s.eventPoster, s.fileEvents, s.clock);
    m_importer = std::make_unique<TrackImporter>(*m_accessibilityController, *m_detector, executors.automation,
                                                 executors.gui);
    m_stemGroupManager = std::make_unique<StemGroupManager>(StemGroupStore(s.locations.stemGroupFolder, &s.clock));
    m_stemGroupManager->load();
    m_templateStore = std::make_unique<SessionTemplateStore>(s.locations.templatesDirectory);
    // A session of its own; it gets the current one once everything stands.
    m_preFlightChecker = std::make_unique<PreFlightChecker>(
        PreFlightChecker::Dependencies{*m_bridge, *m_detector, *m_compatibilityService, *m_accessibilityController,
                                       s.system, s.bundle, executors.background, executors.automation, executors.gui},
        Session::makeDefault(s.clock.wallNow()));
    m_fileWatcher =
        std::make_unique<FSEventsWatcher>(s.clock, s.fileEvents, QDir::homePath(), s.locations.volumeFolders);
    m_bounceOrchestrator = std::make_unique<BounceOrchestrator>(BounceOrchestrator::Dependencies{
        *m_bridge, *m_accessibilityController, *m_fileWatcher, *m_compatibilityService, s.telemetry,
        s.currentAppState, s.defaults, s.system, s.clock, executors.orchestrator, executors.automation});
    m_updaterService = std::make_unique<UpdaterService>(s.updater);
    m_diagnosticReporter = std::make_unique<DiagnosticReporter>(DiagnosticReporter::Services{
        s.http, s.clock, s.system, s.bundle, s.defaults, s.environment, executors.background, executors.gui});

    connect(m_preFlightChecker.get(), &PreFlightChecker::isRunningChanged, this, &AppState::updateBatchUnderWay);
    publish();
    restoreOutputFolder();
}

AppState::~AppState() = default;

void AppState::setCurrentSession(Session session)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    m_currentSession = std::move(session);
    publish();
    Q_EMIT currentSessionChanged();
}

void AppState::publish()
{
    m_preFlightChecker->setCurrentSession(m_currentSession);
    m_services.currentAppState.publish(m_currentSession, m_logicProjectName);
}

void AppState::restoreOutputFolder()
{
    const QVariant stored = m_services.defaults.value(CurrentAppState::outputFolderPathKey());
    if (!stored.isValid()) {
        return;
    }
    const QString storedPath = stored.toString();
    const QString path = expandTilde(storedPath);
    if (path != storedPath) {
        log(QStringLiteral("[AppState] init — UserDefaults tilde expanded: '%1' → '%2'").arg(storedPath, path));
    }
    if (QFileInfo::exists(path)) {
        Session session = m_currentSession;
        session.outputFolder = QUrl::fromLocalFile(path);
        setCurrentSession(std::move(session));
    }
}

void AppState::importTracks(bool withSuggestions, std::function<void()> done)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    m_importer->importTracks([guard = QPointer(this), withSuggestions, done = std::move(done)](
                                 const QList<ImportedTrack> &tracks) {
        if (!guard) {
            return;
        }
        guard->applyImport(tracks, withSuggestions);
        if (done) {
            done();
        }
    });
}

void AppState::applyImport(const QList<ImportedTrack> &tracks, bool withSuggestions)
{
    m_stemGroupManager->setImportedTracks(tracks);
    const QString projectName = m_importer->detectedProjectName();
    if (!projectName.isEmpty()) {
        m_services.defaults.setValue(lastProjectNameKey(), projectName);
    }
    if (withSuggestions && !tracks.isEmpty()) {
        m_stemGroupManager->replaceGroupsWithUndo(suggestGroups(tracks));
    }
}

void AppState::loadSession(const Session &session)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    // The batch reads the session's folder and naming at every stem.
    if (m_batchUnderWay) {
        m_services.alerts.present(templateDuringBatchAlert(session.name));
        log(QStringLiteral("[AppState] loadSession refused — a batch is under way"));
        return;
    }
    // A template's groups may carry any numbers; a group's order is its position.
    Session loaded = session;
    loaded.outputFolder = withTildeExpanded(session.outputFolder);
    for (qsizetype i = 0; i < loaded.stemGroups.size(); ++i) {
        loaded.stemGroups[i].order = i;
    }
    setCurrentSession(loaded);
    // Saves the store with the tracks as they are.
    m_stemGroupManager->setImportedTracks(m_stemGroupManager->importedTracks());
    m_stemGroupManager->replaceGroupsWithUndo(loaded.stemGroups);
}

bool AppState::setOutputFolder(const QUrl &folder)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    const QUrl url = withTildeExpanded(folder);
    const QString path = url.path();
    if (path.contains(QLatin1Char(':'))) {
        m_services.alerts.present(colonAlert(folderNameWithColon(path)));
        log(QStringLiteral("[AppState] setOutputFolder blocked — path contains ':': '%1'").arg(path));
        return false;
    }
    log(QStringLiteral("[AppState] setOutputFolder — stored: '%1'").arg(path));
    Session session = m_currentSession;
    session.outputFolder = url;
    setCurrentSession(std::move(session));
    m_services.defaults.setValue(CurrentAppState::outputFolderPathKey(), path);
    return true;
}

void AppState::checkBeforeBounce(std::function<void(const PreFlightResult &)> done)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    ++m_checksInFlight;
    updateBatchUnderWay();
    m_preFlightChecker->runPreFlight([guard = QPointer(this), done = std::move(done)](const PreFlightResult &result) {
        if (!guard) {
            return;
        }
        // The batch the checks let start is counted before they stop counting.
        done(result);
        --guard->m_checksInFlight;
        guard->updateBatchUnderWay();
    });
}

void AppState::startBounce(std::function<void()> done, std::function<void(const QList<BounceJob> &)> queued)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    const QString name = m_preFlightChecker->detectedProjectName().value_or(m_currentSession.name);
    if (name != m_logicProjectName) {
        m_logicProjectName = name;
        publish();
        Q_EMIT logicProjectNameChanged();
    }
    QList<BounceJob> jobs;
    for (const StemGroup &group : m_stemGroupManager->stemGroups()) {
        jobs.append(BounceJob::forGroup(group));
    }
    if (queued) {
        queued(jobs);
    }
    m_bounceOrchestrator->runBatch(std::move(jobs), trackRun(std::move(done)));
}

void AppState::retry(const QUuid &jobId, std::function<void()> done)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    m_bounceOrchestrator->retry(jobId, trackRun(std::move(done)));
}

std::function<void()> AppState::trackRun(std::function<void()> done)
{
    if (++m_runsInFlight == 1) {
        Q_EMIT bouncingChanged();
        updateBatchUnderWay();
    }
    // The orchestrator ends the run on its own thread, where this object may
    // be gone: the guard is taken here.
    return [&gui = m_services.executors.gui, guard = QPointer<const QObject>(this), this, done = std::move(done)] {
        postGuarded(gui, guard, [this, done] {
            if (--m_runsInFlight == 0) {
                Q_EMIT bouncingChanged();
                updateBatchUnderWay();
            }
            if (done) {
                done();
            }
        });
    };
}

void AppState::updateBatchUnderWay()
{
    const bool underWay = m_checksInFlight > 0 || m_preFlightChecker->isRunning() || isBouncing();
    if (underWay != m_batchUnderWay) {
        m_batchUnderWay = underWay;
        Q_EMIT batchUnderWayChanged();
    }
}

void AppState::performLaunchChecks(std::stop_token stop, std::function<void()> done)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    const AppStateServices::Executors &executors = m_services.executors;
    Accessibility &accessibility = m_services.accessibility;
    // Trust, then the matrix, then the open project: each continuation starts the next step.
    auto askForTrust = [&accessibility] {
        if (!accessibility.isProcessTrusted(false)) {
            accessibility.isProcessTrusted(true);
        }
    };
    auto readProject = [this, stop, done, &executors] {
        runThenResume(
            executors.automation, executors.gui, this, stop,
            [importer = m_importer.get()] { return importer->projectNameFromTracksWindow(); },
            [this, done](const QString &name) {
                adoptOpenProject(name);
                if (done) {
                    done();
                }
            });
    };
    auto refreshMatrix = [this, stop, &executors, readProject] {
        runThenResume(executors.background, executors.gui, this, stop,
                      [compatibility = m_compatibilityService.get()] { compatibility->refresh(); }, readProject);
    };
    runThenResume(executors.automation, executors.gui, this, stop, askForTrust, refreshMatrix);
}

void AppState::adoptOpenProject(const QString &name)
{
    if (name.isEmpty() || m_services.defaults.value(lastProjectNameKey()).toString() == name) {
        return;
    }
    m_services.defaults.setValue(lastProjectNameKey(), name);
    m_stemGroupManager->replaceGroupsWithUndo({});
}

} // namespace qv
