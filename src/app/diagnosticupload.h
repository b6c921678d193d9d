#pragma once

#include "app/lineprinter.h"
#include "app/uploadresult.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <chrono>
#include <optional>

namespace qv {

class Clock;
class HttpClient;

// Delivers one report: to the backend's function endpoint, else to its
// storage, else to a file on the Desktop. Blocking; runs off the GUI thread.
class DiagnosticUpload {
public:
    struct Dependencies {
        HttpClient &http;
        const Clock &clock;
        LinePrinter print;
    };
    // Where the backend is; the same address and key serve both uploads.
    struct Backend {
        QString baseUrl;
        QString key;
    };

    static constexpr std::chrono::seconds kRequestTimeout{30};

    DiagnosticUpload(Dependencies dependencies, Backend backend);

    // The submission holds the report text under "report" with the versions
    // and the machine's fingerprint; the report's bytes go to storage and the Desktop.
    UploadResult deliver(const QJsonObject &submission, const QByteArray &report) const;

    // The storage object's path for a report made at that time:
    // "2025-01/2025-01-15T10-20-30Z_unknown_00000000.txt".
    static QString storagePath(const QDateTime &now);

private:
    std::optional<QString> submitToEdgeFunction(const QJsonObject &submission) const;
    // Why the upload failed, or none.
    std::optional<QString> uploadToStorage(const QString &objectPath, const QByteArray &report) const;
    std::optional<QString> saveToDesktop(const QString &objectPath, const QByteArray &report) const;

    Dependencies m_dependencies;
    Backend m_backend;
};

} // namespace qv
