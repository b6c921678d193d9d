#pragma once

#include "pipeline/compatibilitymatrix.h"
#include "pipeline/environmentlookup.h"

#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace qv {

class HttpClient;
class SystemInfo;

// Holds the compatibility matrix in force, keeps it up to date from the
// backend and picks the entry for the installed Logic Pro and macOS versions.
// Never fails: every failure leaves the previous state in force, and the worst
// case is the built-in entry. All methods may be called from any thread;
// refresh and checkForUpdate block on the network (at most 10 s), so they run
// off the GUI thread.
class CompatibilityService {
public:
    // Logic Pro's installed short version, absent when it is not installed.
    using LogicVersionProvider = std::function<std::optional<QString>()>;

    struct Sources {
        // Holds the last adopted download.
        QString cacheFilePath;
        // The copy delivered with the application.
        QString resourcePath;
    };

    static constexpr std::chrono::seconds kDownloadTimeout{10};

    // "<Application Support>/Quaverlay/compat-matrix.json", else under the home folder.
    static QString defaultCacheFilePath();
    static QString bundledResourcePath();
    static Sources defaultSources() { return {defaultCacheFilePath(), bundledResourcePath()}; }

    // Loads the cache file, else the resource; downloads nothing.
    CompatibilityService(HttpClient &http, const SystemInfo &system, LogicVersionProvider logicVersion,
                         EnvironmentLookup environment, Sources sources = defaultSources());

    // Downloads the published matrix and adopts it when its stamp is later than
    // the one in force. On failure with no matrix in force, falls back to the resource.
    void refresh();
    // As refresh, but never consults the resource, and resolves the entry again
    // even when nothing was adopted.
    void checkForUpdate();

    // The entry for the installed versions, with its waits kept within sane bounds.
    MatrixEntry resolveEntry() const;

    std::optional<CompatibilityMatrix> currentMatrix() const;
    // The entry chosen by the last load or adoption.
    MatrixEntry resolvedEntry() const;
    // SUPABASE_URL joined as it is with the matrix's path; absent when unset, empty or not a URL.
    std::optional<QUrl> remoteMatrixUrl() const;
    // The running macOS version, as "14.5.0".
    QString macOSVersionString() const;

private:
    using Matrix = std::shared_ptr<const CompatibilityMatrix>;
    struct InstalledVersions {
        QString logic;
        QString macos;
    };
    enum class Download { adopted, notNewer, failed };

    Download downloadAndAdopt(const QUrl &url);
    std::optional<QByteArray> download(const QUrl &url) const;
    bool writeCache(const QByteArray &bytes) const;
    static Matrix loadFile(const QString &path);
    InstalledVersions installedVersions() const;
    static MatrixEntry resolveIn(const Matrix &matrix, const InstalledVersions &versions);

    HttpClient &m_http;
    const SystemInfo &m_system;
    LogicVersionProvider m_logicVersion;
    EnvironmentLookup m_environment;
    Sources m_sources;

    // Guards the state below and orders adoptions and cache writes.
    mutable std::mutex m_mutex;
    Matrix m_currentMatrix;
    MatrixEntry m_resolvedEntry;
};

} // namespace qv
