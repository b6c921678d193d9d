#pragma once

#include "pipeline/environmentlookup.h"
#include "pipeline/errorreport.h"

#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>

namespace qv {

class AnalyticsClient;
class BounceError;
class BundleInfo;
class Clock;
class ErrorReportingClient;
class HttpClient;
class KeyValueStore;
class SystemInfo;
class TelemetrySender;

// Error reports and usage events, each sent only when its key is in the
// environment. Nothing here blocks or fails the caller: sending is handed to
// a background thread, and a client that was not started ignores what it gets.
// Destruction lets queued reports and events go out for at most two seconds.
class Telemetry {
public:
    struct Dependencies {
        HttpClient &http;
        Clock &clock;
        KeyValueStore &defaults;
        const SystemInfo &system;
        const BundleInfo &bundle;
        EnvironmentLookup environment;
    };

    static QString defaultAnalyticsHost() { return QStringLiteral("https://us.i.posthog.com"); }
    // User-defaults keys: the analytics host (a setting) and this installation's anonymous id.
    static QString analyticsHostKey() { return QStringLiteral("analyticsHost"); }
    static QString distinctIdKey() { return QStringLiteral("analyticsDistinctId"); }

    explicit Telemetry(Dependencies dependencies);
    ~Telemetry();

    Telemetry(const Telemetry &) = delete;
    Telemetry &operator=(const Telemetry &) = delete;

    // Each starts its client at most once, when its variable (SENTRY_DSN,
    // POSTHOG_API_KEY) is set and not empty.
    void startCrashReporting();
    void startAnalytics();
    bool isCrashReportingStarted() const;
    bool isAnalyticsStarted() const;

    // The Logic Pro version that events and reports carry; "unknown" while absent.
    void setReportedLogicVersion(std::optional<QString> version);
    QString reportedLogicVersion() const;

    // "bounce_completed" for one recorded job.
    void trackBounceCompleted(const QString &stemName, double durationSeconds, const QString &format,
                              const QString &sampleRate, const QString &bitDepth, int stemCount);
    // "batch_bounce_completed" at the end of a batch.
    void trackBatchBounceCompleted(int totalStems, int succeededStems, int failedStems, double totalDuration,
                                   const QStringList &stemNames);
    // "error_occurred" for one failed job.
    void trackErrorOccurred(const QString &errorCode);

    // The error report of a failed job, with the scope tag "error_code".
    void captureError(const BounceError &error);
    // The same for a failure that is not a BounceError, which reports as "E007".
    void captureError(const QString &errorType, const QString &description, const QString &errorCode);

    // The before-send hook: sets logic_version, macos_version and
    // quaverlay_version on every report, keeping its other tags.
    ErrorReport tagOutgoingReport(ErrorReport report) const;

private:
    void capture(const QString &event, const QJsonObject &properties);
    QString macosVersion() const;

    Dependencies m_dependencies;

    mutable std::mutex m_versionMutex;
    std::optional<QString> m_reportedLogicVersion;

    // Guards the clients, which the start operations create once.
    mutable std::mutex m_clientsMutex;
    std::unique_ptr<TelemetrySender> m_errorSender;
    std::unique_ptr<ErrorReportingClient> m_errorClient;
    std::unique_ptr<TelemetrySender> m_analyticsSender;
    std::unique_ptr<AnalyticsClient> m_analyticsClient;
};

} // namespace qv
