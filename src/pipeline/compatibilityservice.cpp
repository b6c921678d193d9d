#include "pipeline/compatibilityservice.h"

#include "model/applicationsupport.h"
#include "platform/httpclient.h"
#include "platform/systeminfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Outside the namespace, as Q_INIT_RESOURCE requires: the resource lives in a
// static library, whose initialiser the linker would otherwise leave out.
static void initBundledMatrixResource()
{
    Q_INIT_RESOURCE(compatmatrix);
}

namespace qv {

namespace {

const QString kRemotePath = QStringLiteral("/storage/v1/object/public/quaverlay-matrix/compat-matrix.json");

} // namespace

QString CompatibilityService::defaultCacheFilePath()
{
    QString folder = applicationSupportPath();
    if (folder.isEmpty()) {
        folder = QDir::homePath() + QStringLiteral("/Quaverlay");
    }
    return folder + QStringLiteral("/compat-matrix.json");
}

QString CompatibilityService::bundledResourcePath()
{
    static std::once_flag initialised;
    std::call_once(initialised, initBundledMatrixResource);
    return QStringLiteral(":/compat-matrix-bundled.json");
}

CompatibilityService::CompatibilityService(HttpClient &http, const SystemInfo &system,
                                           LogicVersionProvider logicVersion, EnvironmentLookup environment,
                                           Sources sources)
    : m_http(http)
    , m_system(system)
    , m_logicVersion(std::move(logicVersion))
    , m_environment(std::move(environment))
    , m_sources(std::move(sources))
{
    QDir().mkpath(QFileInfo(m_sources.cacheFilePath).path());
    m_currentMatrix = loadFile(m_sources.cacheFilePath);
    if (!m_currentMatrix) {
        m_currentMatrix = loadFile(m_sources.resourcePath);
    }
    m_resolvedEntry = resolveIn(m_currentMatrix, installedVersions());
}

void CompatibilityService::refresh()
{
    const std::optional<QUrl> url = remoteMatrixUrl();
    if (!url || downloadAndAdopt(*url) != Download::failed) {
        return;
    }
    const InstalledVersions versions = installedVersions();
    std::lock_guard lock(m_mutex);
    if (!m_currentMatrix) {
        m_currentMatrix = loadFile(m_sources.resourcePath);
        m_resolvedEntry = resolveIn(m_currentMatrix, versions);
    }
}

void CompatibilityService::checkForUpdate()
{
    const std::optional<QUrl> url = remoteMatrixUrl();
    if (!url || downloadAndAdopt(*url) != Download::notNewer) {
        return;
    }
    const InstalledVersions versions = installedVersions();
    std::lock_guard lock(m_mutex);
    m_resolvedEntry = resolveIn(m_currentMatrix, versions);
}

CompatibilityService::Download CompatibilityService::downloadAndAdopt(const QUrl &url)
{
    const std::optional<QByteArray> bytes = download(url);
    if (!bytes) {
        return Download::failed;
    }
    MatrixDecodeResult decoded = CompatibilityMatrix::decode(*bytes);
    if (!decoded.matrix) {
        return Download::failed;
    }
    const InstalledVersions versions = installedVersions();
    // The stamp test, the cache write and the adoption happen under one lock,
    // so two overlapping downloads of the same document adopt it once.
    std::lock_guard lock(m_mutex);
    if (m_currentMatrix && !(m_currentMatrix->generated < decoded.matrix->generated)) {
        return Download::notNewer;
    }
    if (!writeCache(*bytes)) {
        return Download::failed;
    }
    m_currentMatrix = std::make_shared<const CompatibilityMatrix>(std::move(*decoded.matrix));
    m_resolvedEntry = resolveIn(m_currentMatrix, versions);
    return Download::adopted;
}

std::optional<QByteArray> CompatibilityService::download(const QUrl &url) const
{
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.timeout = kDownloadTimeout;
    const HttpResponse response = m_http.send(request);
    if (!response.received() || response.status != 200) {
        return std::nullopt;
    }
    return response.body;
}

bool CompatibilityService::writeCache(const QByteArray &bytes) const
{
    QDir().mkpath(QFileInfo(m_sources.cacheFilePath).path());
    // Written whole or not at all, so an interrupted write never leaves a truncated cache.
    QSaveFile file(m_sources.cacheFilePath);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

CompatibilityService::Matrix CompatibilityService::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    MatrixDecodeResult decoded = CompatibilityMatrix::decode(file.readAll());
    return decoded.matrix ? std::make_shared<const CompatibilityMatrix>(std::move(*decoded.matrix)) : nullptr;
}

MatrixEntry CompatibilityService::resolveEntry() const
{
    const InstalledVersions versions = installedVersions();
    Matrix matrix;
    {
        std::lock_guard lock(m_mutex);
        matrix = m_currentMatrix;
    }
    return resolveIn(matrix, versions);
}

CompatibilityService::InstalledVersions CompatibilityService::installedVersions() const
{
    const std::optional<QString> logic = m_logicVersion ? m_logicVersion() : std::nullopt;
    return {logic.value_or(QStringLiteral("0.0.0")), macOSVersionString()};
}

MatrixEntry CompatibilityService::resolveIn(const Matrix &matrix, const InstalledVersions &versions)
{
    const MatrixEntry entry = matrix ? matrix->entryFor(versions.logic, versions.macos) : builtInFallbackEntry();
    return entry.withSafeTimings();
}

std::optional<CompatibilityMatrix> CompatibilityService::currentMatrix() const
{
    std::lock_guard lock(m_mutex);
    return m_currentMatrix ? std::optional<CompatibilityMatrix>(*m_currentMatrix) : std::nullopt;
}

MatrixEntry CompatibilityService::resolvedEntry() const
{
    std::lock_guard lock(m_mutex);
    return m_resolvedEntry;
}

std::optional<QUrl> CompatibilityService::remoteMatrixUrl() const
{
    const QString base = m_environment ? m_environment(QStringLiteral("SUPABASE_URL")) : QString();
    if (base.isEmpty()) {
        return std::nullopt;
    }
    const QUrl url(base + kRemotePath, QUrl::StrictMode);
    return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
}

QString CompatibilityService::macOSVersionString() const
{
    return m_system.operatingSystemVersion().toString();
}

} // namespace qv
