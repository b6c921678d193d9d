#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace qv {

class Clock;
class TelemetrySender;

// Our own client of the product-analytics service: each event is posted to
// the host's capture endpoint from the sender's thread.
class AnalyticsClient {
public:
    struct Options {
        QString apiKey;
        QUrl captureUrl;
        QString distinctId;
    };

    // The host's capture endpoint; absent when the host is not an http(s) address.
    static std::optional<QUrl> captureUrl(const QString &host);

    AnalyticsClient(Options options, TelemetrySender &sender, const Clock &clock);

    // Sends the event with its properties; returns at once.
    void capture(const QString &event, const QJsonObject &properties);

private:
    Options m_options;
    TelemetrySender &m_sender;
    const Clock &m_clock;
};

} // namespace qv
