#include "support/batchharness.h"

#include "model/keywordgrouping.h"
#include "support/filecontents.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace qv::test {

namespace {

const QString kAnalyticsHost = QStringLiteral("http://analytics.test");
const QString kErrorReportingHost = QStringLiteral("errors.test");

QString environment(const QString &name)
{
    static const QHash<QString, QString> values{
        {QStringLiteral("SENTRY_DSN"), QStringLiteral("http://public@") + kErrorReportingHost + QStringLiteral("/42")},
        {QStringLiteral("POSTHOG_API_KEY"), QStringLiteral("phc_test")},
        {QStringLiteral("SUPABASE_URL"), QStringLiteral("http://matrix.test")},
    };
    return values.value(name);
}

} // namespace

QStringList SentTelemetry::eventNames() const
{
    QStringList names;
    for (const Event &event : events) {
        names.append(event.name);
    }
    return names;
}

QList<QJsonObject> SentTelemetry::eventsNamed(const QString &name) const
{
    QList<QJsonObject> found;
    for (const Event &event : events) {
        if (event.name == name) {
            found.append(event.properties);
        }
    }
    return found;
}

BatchHarness::BatchHarness(SimProject project, Executor *worker)
    : scenario(std::move(project))
    , world(scenario.world)
    , logs(&world.clock)
    , session(Session::makeDefault(world.clock.wallNow()))
    , detector(world.mac.workspace(), world.mac.bundleInfo())
    , compatibility(matrixBackend, world.mac.systemInfo(), [this] { return detector.logicVersion(); }, environment,
                    {QDir(scenario.folder(QStringLiteral("Support"))).filePath(QStringLiteral("compat-matrix.json")),
                     CompatibilityService::bundledResourcePath()})
    , watcher(world.clock, world.mac.fileEvents(), QDir::homePath(), {})
    , importer(scenario.controller, detector, inlineExecutor, inlineExecutor)
    , checker({scenario.bridge, detector, compatibility, scenario.controller, world.mac.systemInfo(),
               world.mac.bundleInfo(), inlineExecutor, inlineExecutor, inlineExecutor},
              session)
{
    matrixBackend.setAnswer([](const HttpRequest &) { return HttpResponse{0, {}, {}, QStringLiteral("Connection refused")}; });
    session.outputFolder = QUrl::fromLocalFile(scenario.outputFolder());
    defaults.setValue(QStringLiteral("outputFolderPath"), scenario.outputFolder());
    defaults.setValue(Telemetry::analyticsHostKey(), kAnalyticsHost);

    m_telemetry = std::make_unique<Telemetry>(Telemetry::Dependencies{
        m_telemetryHttp, m_telemetryClock, defaults, world.mac.systemInfo(), world.mac.bundleInfo(), environment});
    m_telemetry->startCrashReporting();
    m_telemetry->startAnalytics();

    m_orchestrator = std::make_unique<BounceOrchestrator>(BounceOrchestrator::Dependencies{
        scenario.bridge, scenario.controller, watcher, compatibility, *m_telemetry, appState, defaults,
        world.mac.systemInfo(), world.clock, worker ? *worker : inlineExecutor, inlineExecutor});
    m_states = std::make_shared<StateRecorder>();
    m_hooks = JobStateHooks::on(*m_orchestrator);
    m_orchestrator->subscribe(m_states);
}

BatchHarness::~BatchHarness() = default;

QList<StemGroup> BatchHarness::importGroups()
{
    QList<ImportedTrack> tracks;
    importer.importTracks([&](const QList<ImportedTrack> &imported) { tracks = imported; });
    return suggestGroups(tracks);
}

QList<StemGroup> BatchHarness::groups(const QList<QPair<QString, QStringList>> &groups)
{
    QList<StemGroup> result;
    for (const auto &[name, tracks] : groups) {
        StemGroup group = StemGroup::withName(name, result.size());
        group.trackNames = tracks;
        result.append(group);
    }
    return result;
}

QList<BounceJob> BatchHarness::prepareBatch(const QList<StemGroup> &groups)
{
    session.stemGroups = groups;
    checker.setCurrentSession(session);
    std::optional<PreFlightResult> result;
    checker.runPreFlight([&](const PreFlightResult &outcome) { result = outcome; });
    EXPECT_TRUE(result && result->isSuccess()) << "the pre-flight checks pass";
    appState.publish(session, checker.detectedProjectName().value_or(session.name));

    QList<BounceJob> jobs;
    for (const StemGroup &group : groups) {
        jobs.append(BounceJob::forGroup(group));
    }
    return jobs;
}

OrchestratorSnapshot BatchHarness::runBatch(const QList<StemGroup> &groups)
{
    m_orchestrator->runBatch(prepareBatch(groups)).get();
    return m_orchestrator->snapshot();
}

OrchestratorSnapshot BatchHarness::retry(const QUuid &jobId)
{
    m_orchestrator->retry(jobId).get();
    return m_orchestrator->snapshot();
}

void BatchHarness::adoptMatrix(const std::function<void(QJsonObject &entry)> &edit)
{
    QFile bundled(CompatibilityService::bundledResourcePath());
    bundled.open(QIODevice::ReadOnly);
    QJsonObject matrix = QJsonDocument::fromJson(bundled.readAll()).object();
    QJsonArray entries = matrix.value(QStringLiteral("entries")).toArray();
    for (QJsonValueRef value : entries) {
        QJsonObject entry = value.toObject();
        edit(entry);
        value = entry;
    }
    matrix.insert(QStringLiteral("entries"), entries);
    // Later than every matrix before it, so that it is adopted.
    matrix.insert(QStringLiteral("generated"), QStringLiteral("2026-03-%1T00:00:00Z").arg(++m_publishedMatrices + 10));
    const QByteArray document = QJsonDocument(matrix).toJson();
    matrixBackend.setAnswer([document](const HttpRequest &) { return HttpResponse{200, {}, document, {}}; });
    compatibility.refresh();
}

void BatchHarness::on(OrchestratorState state, const QString &stemName, std::function<void()> action)
{
    m_hooks->add(state, stemName, std::move(action));
}

QStringList BatchHarness::states() const
{
    QStringList names;
    for (const OrchestratorState state : m_states->states()) {
        names.append(toString(state));
    }
    return names;
}

QStringList BatchHarness::jobStates()
{
    return {QStringLiteral("soling"),       QStringLiteral("triggeringBounce"), QStringLiteral("awaitingDialog"),
            QStringLiteral("confirmingDialog"), QStringLiteral("awaitingFile"),     QStringLiteral("unsoling"),
            QStringLiteral("recordingResult")};
}

QStringList BatchHarness::batchStates(int jobs)
{
    QStringList states{QStringLiteral("preflight")};
    for (int job = 0; job < jobs; ++job) {
        states += jobStates();
    }
    return states << QStringLiteral("idle");
}

QStringList BatchHarness::statuses(const OrchestratorSnapshot &snapshot)
{
    static const char *const names[] = {"pending", "soling", "bouncing", "completing", "done", "skipped", "failed"};
    QStringList result;
    for (const BounceJob &job : snapshot.queue) {
        QString text = QString::fromLatin1(names[int(job.status.kind())]);
        if (job.status.kind() == BounceJobStatus::Kind::failed) {
            text += QStringLiteral(": ") + job.status.errorCode();
        }
        result.append(text);
    }
    return result;
}

QStringList BatchHarness::outputFiles() const
{
    return fileNames(outputFolder());
}

QStringList BatchHarness::bounceLog() const
{
    return logs.messages().filter(QRegularExpression(QStringLiteral("^\\[Bounce\\] ")));
}

SentTelemetry BatchHarness::sentTelemetry()
{
    m_orchestrator.reset();
    m_telemetry.reset();
    SentTelemetry sent;
    for (const HttpRequest &request : m_telemetryHttp.requests()) {
        if (request.url.host() == kErrorReportingHost) {
            // The envelope's third line is the report.
            const QByteArray report = request.body.split('\n').value(2);
            const QJsonObject tags = QJsonDocument::fromJson(report).object().value(QStringLiteral("tags")).toObject();
            sent.errorReportCodes.append(tags.value(QStringLiteral("error_code")).toString());
        } else {
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            sent.events.append({body.value(QStringLiteral("event")).toString(),
                                body.value(QStringLiteral("properties")).toObject()});
        }
    }
    return sent;
}

} // namespace qv::test
