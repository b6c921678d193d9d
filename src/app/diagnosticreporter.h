#pragma once

#include "app/lineprinter.h"
#include "app/uploadresult.h"
#include "automation/debuglog.h"
#include "pipeline/environmentlookup.h"

#include <QObject>

#include <functional>
#include <optional>

namespace qv {

class BundleInfo;
class Clock;
class Executor;
class HttpClient;
class KeyValueStore;
class SystemInfo;

// Sends a diagnostic report to the backend, falling back to its storage and
// then to a file on the Desktop, and keeps the outcome of the latest send.
// Lives on the GUI thread.
//
// The backend's address is SUPABASE_URL when set and not empty, else the user
// default "diagnosticsBaseURL"; its key is SUPABASE_ANON_KEY, else
// "diagnosticsAnonKey". With no address the report goes to the Desktop.
class DiagnosticReporter : public QObject {
    Q_OBJECT

public:
    struct Services {
        HttpClient &http;
        const Clock &clock;
        const SystemInfo &system;
        const BundleInfo &bundle;
        KeyValueStore &defaults;
        EnvironmentLookup environment;
        // Builds the report and sends it, off the GUI thread.
        Executor &worker;
        // The GUI thread's executor, where the outcome is set.
        Executor &gui;
        LinePrinter print = standardOutput();
        QString logPath = DebugLog::defaultPath();
        QString machineIdPath = QStringLiteral("/etc/machine-id");
    };

    static QString baseUrlKey() { return QStringLiteral("diagnosticsBaseURL"); }
    static QString anonKeyKey() { return QStringLiteral("diagnosticsAnonKey"); }

    // The services must outlive the reporter, and the worker must have run
    // its tasks before they go.
    explicit DiagnosticReporter(Services services, QObject *parent = nullptr);

    // Builds and sends a report carrying the machine identifier. On the GUI
    // thread, sets lastResult and then calls completion with that same outcome.
    void submit(const QString &machineId, std::function<void(const UploadResult &)> completion = {});
    // The outcome of the latest submit to end; none before the first.
    const std::optional<UploadResult> &lastResult() const { return m_lastResult; }
    // This machine's identifier for submit.
    QString machineFingerprint() const;

Q_SIGNALS:
    void lastResultChanged();

private:
    QString setting(const QString &variable, const QString &defaultsKey) const;

    Services m_services;
    std::optional<UploadResult> m_lastResult;
};

} // namespace qv
