#include "pipeline/errorreportingclient.h"

#include "pipeline/telemetrysender.h"

#include <QJsonDocument>
#include <QUuid>

namespace qv {

ErrorReportingClient::ErrorReportingClient(Options options, TelemetrySender &sender, const Clock &clock)
    : m_options(std::move(options))
    , m_sender(sender)
    , m_clock(clock)
{
}

void ErrorReportingClient::captureError(const QString &errorType, const QString &errorValue,
                                        const QMap<QString, QString> &scopeTags)
{
    ErrorReport report;
    report.eventId = QUuid::createUuid().toString(QUuid::Id128);
    report.timestamp = m_clock.wallNow();
    report.environment = m_options.environment;
    report.errorType = errorType;
    report.errorValue = errorValue;
    report.tags = scopeTags;
    if (m_options.beforeSend) {
        report = m_options.beforeSend(std::move(report));
    }

    const QByteArray payload = QJsonDocument(report.toJson()).toJson(QJsonDocument::Compact);
    const QJsonObject envelopeHeader{{QStringLiteral("event_id"), report.eventId}};
    const QJsonObject itemHeader{{QStringLiteral("type"), QStringLiteral("event")},
                                 {QStringLiteral("content_type"), QStringLiteral("application/json")},
                                 {QStringLiteral("length"), payload.size()}};

    HttpRequest request;
    request.method = "POST";
    request.url = m_options.dsn.envelopeUrl;
    request.timeout = TelemetrySender::kRequestTimeout;
    request.headers = {
        {"Content-Type", "application/x-sentry-envelope"},
        {"X-Sentry-Auth", "Sentry sentry_version=7, sentry_key=" + m_options.dsn.publicKey.toUtf8()},
    };
    request.body = QJsonDocument(envelopeHeader).toJson(QJsonDocument::Compact) + '\n'
        + QJsonDocument(itemHeader).toJson(QJsonDocument::Compact) + '\n' + payload + '\n';
    m_sender.enqueue(std::move(request));
}

} // namespace qv
