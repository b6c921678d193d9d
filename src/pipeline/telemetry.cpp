#include "pipeline/telemetry.h"

#include "automation/bounceerror.h"
#include "automation/debuglog.h"
#include "pipeline/analyticsclient.h"
#include "pipeline/errorreportingclient.h"
#include "pipeline/telemetrysender.h"
#include "platform/bundleinfo.h"
#include "platform/keyvaluestore.h"
#include "platform/systeminfo.h"

#include <QJsonArray>
#include <QUuid>

namespace qv {

namespace {

const QString kUnknown = QStringLiteral("unknown");

} // namespace

Telemetry::Telemetry(Dependencies dependencies)
    : m_dependencies(std::move(dependencies))
{
}

Telemetry::~Telemetry()
{
    // One shared deadline, so the two senders together take no longer than one.
    const Clock::TimePoint deadline = m_dependencies.clock.now() + TelemetrySender::kFlushLimit;
    for (TelemetrySender *sender : {m_errorSender.get(), m_analyticsSender.get()}) {
        if (sender) {
            sender->close();
        }
    }
    for (TelemetrySender *sender : {m_errorSender.get(), m_analyticsSender.get()}) {
        if (sender) {
            sender->finish(deadline);
        }
    }
}

void Telemetry::startCrashReporting()
{
    const QString dsnText = m_dependencies.environment(QStringLiteral("SENTRY_DSN"));
    std::lock_guard lock(m_clientsMutex);
    if (dsnText.isEmpty() || m_errorClient) {
        return;
    }
    const std::optional<ErrorReportingDsn> dsn = ErrorReportingDsn::parse(dsnText);
    if (!dsn) {
        // The value itself holds the key, so it stays out of the log.
        log(QStringLiteral("[Telemetry] SENTRY_DSN is not a valid DSN; error reporting stays off"));
        return;
    }
    ErrorReportingClient::Options options;
    options.dsn = *dsn;
    options.environment =
        m_dependencies.bundle.mainBundleValue(QStringLiteral("SentryEnvironment")).value_or(QStringLiteral("production"));
    options.beforeSend = [this](ErrorReport report) { return tagOutgoingReport(std::move(report)); };
    m_errorSender = std::make_unique<TelemetrySender>(m_dependencies.http, m_dependencies.clock);
    m_errorClient = std::make_unique<ErrorReportingClient>(std::move(options), *m_errorSender, m_dependencies.clock);
}

void Telemetry::startAnalytics()
{
    const QString apiKey = m_dependencies.environment(QStringLiteral("POSTHOG_API_KEY"));
    std::lock_guard lock(m_clientsMutex);
    if (apiKey.isEmpty() || m_analyticsClient) {
        return;
    }
    const QVariant hostSetting = m_dependencies.defaults.value(analyticsHostKey());
    const QString host = hostSetting.isValid() ? hostSetting.toString() : defaultAnalyticsHost();
    const std::optional<QUrl> captureUrl = AnalyticsClient::captureUrl(host);
    if (!captureUrl) {
        log(QStringLiteral("[Telemetry] the analytics host setting is not an http(s) address; analytics stays off"));
        return;
    }
    QString distinctId = m_dependencies.defaults.value(distinctIdKey()).toString();
    if (distinctId.isEmpty()) {
        distinctId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_dependencies.defaults.setValue(distinctIdKey(), distinctId);
    }
    m_analyticsSender = std::make_unique<TelemetrySender>(m_dependencies.http, m_dependencies.clock);
    m_analyticsClient = std::make_unique<AnalyticsClient>(AnalyticsClient::Options{apiKey, *captureUrl, distinctId},
                                                          *m_analyticsSender, m_dependencies.clock);
}

bool Telemetry::isCrashReportingStarted() const
{
    std::lock_guard lock(m_clientsMutex);
    return m_errorClient != nullptr;
}

bool Telemetry::isAnalyticsStarted() const
{
    std::lock_guard lock(m_clientsMutex);
    return m_analyticsClient != nullptr;
}

void Telemetry::setReportedLogicVersion(std::optional<QString> version)
{
    std::lock_guard lock(m_versionMutex);
    m_reportedLogicVersion = std::move(version);
}

QString Telemetry::reportedLogicVersion() const
{
    std::lock_guard lock(m_versionMutex);
    return m_reportedLogicVersion.value_or(kUnknown);
}

void Telemetry::trackBounceCompleted(const QString &stemName, double durationSeconds, const QString &format,
                                     const QString &sampleRate, const QString &bitDepth, int stemCount)
{
    capture(QStringLiteral("bounce_completed"), {
                                                    {QStringLiteral("stem_name"), stemName},
                                                    {QStringLiteral("duration_seconds"), durationSeconds},
                                                    {QStringLiteral("format"), format},
                                                    {QStringLiteral("sample_rate"), sampleRate},
                                                    {QStringLiteral("bit_depth"), bitDepth},
                                                    {QStringLiteral("stem_count"), stemCount},
                                                    {QStringLiteral("logic_version"), reportedLogicVersion()},
                                                    {QStringLiteral("macos_version"), macosVersion()},
                                                });
}

void Telemetry::trackBatchBounceCompleted(int totalStems, int succeededStems, int failedStems, double totalDuration,
                                          const QStringList &stemNames)
{
    capture(QStringLiteral("batch_bounce_completed"), {
                                                          {QStringLiteral("total_stems"), totalStems},
                                                          {QStringLiteral("succeeded_stems"), succeededStems},
                                                          {QStringLiteral("failed_stems"), failedStems},
                                                          {QStringLiteral("total_duration"), totalDuration},
                                                          {QStringLiteral("stem_names"), QJsonArray::fromStringList(stemNames)},
                                                      });
}

void Telemetry::trackErrorOccurred(const QString &errorCode)
{
    capture(QStringLiteral("error_occurred"), {
                                                  {QStringLiteral("error_code"), errorCode},
                                                  {QStringLiteral("logic_version"), reportedLogicVersion()},
                                                  {QStringLiteral("macos_version"), macosVersion()},
                                              });
}

void Telemetry::captureError(const BounceError &error)
{
    captureError(QStringLiteral("BounceError"), error.description(), error.errorCode());
}

void Telemetry::captureError(const QString &errorType, const QString &description, const QString &errorCode)
{
    std::lock_guard lock(m_clientsMutex);
    if (m_errorClient) {
        m_errorClient->captureError(errorType, description, {{QStringLiteral("error_code"), errorCode}});
    }
}

ErrorReport Telemetry::tagOutgoingReport(ErrorReport report) const
{
    report.tags.insert(QStringLiteral("logic_version"), reportedLogicVersion());
    report.tags.insert(QStringLiteral("macos_version"), macosVersion());
    report.tags.insert(QStringLiteral("quaverlay_version"),
                       m_dependencies.bundle.mainBundleValue(QStringLiteral("CFBundleShortVersionString")).value_or(kUnknown));
    return report;
}

void Telemetry::capture(const QString &event, const QJsonObject &properties)
{
    std::lock_guard lock(m_clientsMutex);
    if (m_analyticsClient) {
        m_analyticsClient->capture(event, properties);
    }
}

QString Telemetry::macosVersion() const
{
    return m_dependencies.system.operatingSystemVersionString();
}

} // namespace qv
