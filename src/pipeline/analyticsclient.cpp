#include "pipeline/analyticsclient.h"

#include "pipeline/telemetrysender.h"
#include "platform/httpclient.h"

#include <QJsonDocument>

namespace qv {

std::optional<QUrl> AnalyticsClient::captureUrl(const QString &host)
{
    QString base = host.trimmed();
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    const QUrl url(base + QStringLiteral("/capture/"), QUrl::StrictMode);
    return isWebAddress(url) ? std::optional<QUrl>(url) : std::nullopt;
}

AnalyticsClient::AnalyticsClient(Options options, TelemetrySender &sender, const Clock &clock)
    : m_options(std::move(options))
    , m_sender(sender)
    , m_clock(clock)
{
}

void AnalyticsClient::capture(const QString &event, const QJsonObject &properties)
{
    const QJsonObject body{
        {QStringLiteral("api_key"), m_options.apiKey},
        {QStringLiteral("event"), event},
        {QStringLiteral("distinct_id"), m_options.distinctId},
        {QStringLiteral("properties"), properties},
        {QStringLiteral("timestamp"), m_clock.wallNow().toUTC().toString(Qt::ISODateWithMs)},
    };
    HttpRequest request;
    request.method = "POST";
    request.url = m_options.captureUrl;
    request.timeout = TelemetrySender::kRequestTimeout;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    m_sender.enqueue(std::move(request));
}

} // namespace qv
