#include "fakebundleinfo.h"
#include "fakesysteminfo.h"

#include "automation/bounceerror.h"
#include "pipeline/errorreportingdsn.h"
#include "pipeline/telemetry.h"
#include "pipeline/telemetrysender.h"
#include "platform/linux/curlhttpclient.h"
#include "platform/memorykeyvaluestore.h"
#include "platform/realclock.h"
#include "platform/virtualclock.h"
#include "support/logcapture.h"
#include "support/loopbackhttpserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

using qv::Telemetry;
using qv::test::LoopbackHttpServer;
using namespace std::chrono_literals;

namespace {

const QString kApiKey = QStringLiteral("phc_key_that_must_stay_secret");
const QString kDsnKey = QStringLiteral("dsnkey0123456789");

QJsonObject jsonObject(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

class TelemetryTest : public ::testing::Test {
protected:
    TelemetryTest()
    {
        m_bundle.values = {{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.4.2")},
                           {QStringLiteral("SentryEnvironment"), QStringLiteral("staging")}};
        m_defaults.setValue(Telemetry::analyticsHostKey(), m_server.origin());
        m_environment = {{QStringLiteral("SENTRY_DSN"), QStringLiteral("http://%1@127.0.0.1:%2/relay/42").arg(kDsnKey).arg(m_server.port())},
                         {QStringLiteral("POSTHOG_API_KEY"), kApiKey}};
    }

    std::unique_ptr<Telemetry> makeTelemetry(qv::Clock &clock)
    {
        return std::make_unique<Telemetry>(Telemetry::Dependencies{
            m_http, clock, m_defaults, m_system, m_bundle, [this](const QString &name) { return m_environment.value(name); }});
    }

    std::unique_ptr<Telemetry> startedTelemetry()
    {
        auto telemetry = makeTelemetry(m_clock);
        telemetry->startCrashReporting();
        telemetry->startAnalytics();
        return telemetry;
    }

    LoopbackHttpServer::Request onlyRequest()
    {
        EXPECT_TRUE(m_server.waitForRequests(1));
        const auto requests = m_server.requests();
        EXPECT_EQ(requests.size(), 1);
        return requests.value(0);
    }

    LoopbackHttpServer m_server;
    qv::CurlHttpClient m_http;
    qv::VirtualClock m_clock;
    qv::MemoryKeyValueStore m_defaults;
    qv::test::FakeSystemInfo m_system;
    qv::test::FakeBundleInfo m_bundle;
    QHash<QString, QString> m_environment;
    qv::test::LogCapture m_log;
};

TEST_F(TelemetryTest, EventsArePostedToTheCaptureEndpointWithTheirExactBodies)
{
    struct Case {
        const char *event;
        std::function<void(Telemetry &)> send;
        QJsonObject properties;
    };
    const QString macos = m_system.versionString;
    const Case cases[] = {
        {"bounce_completed",
         [](Telemetry &t) { t.trackBounceCompleted(QStringLiteral("Drums"), 12.5, QStringLiteral("wav"), QStringLiteral("48000"), QStringLiteral("24"), 3); },
         {{"stem_name", "Drums"}, {"duration_seconds", 12.5}, {"format", "wav"}, {"sample_rate", "48000"},
          {"bit_depth", "24"}, {"stem_count", 3}, {"logic_version", "11.1.2"}, {"macos_version", macos}}},
        {"batch_bounce_completed",
         [](Telemetry &t) { t.trackBatchBounceCompleted(3, 1, 1, 42.25, {QStringLiteral("Drums"), QStringLiteral("Bass"), QStringLiteral("Keys")}); },
         {{"total_stems", 3}, {"succeeded_stems", 1}, {"failed_stems", 1}, {"total_duration", 42.25},
          {"stem_names", QJsonArray{"Drums", "Bass", "Keys"}}}},
        {"error_occurred", [](Telemetry &t) { t.trackErrorOccurred(QStringLiteral("E009")); },
         {{"error_code", "E009"}, {"logic_version", "11.1.2"}, {"macos_version", macos}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.event);
        LoopbackHttpServer server;
        m_defaults.setValue(Telemetry::analyticsHostKey(), server.origin() + QStringLiteral("/"));
        // Each exit spends the flush limit in virtual time; a clock per case keeps the stamps fixed.
        qv::VirtualClock clock;
        auto telemetry = makeTelemetry(clock);
        telemetry->startAnalytics();
        telemetry->setReportedLogicVersion(QStringLiteral("11.1.2"));

        c.send(*telemetry);

        ASSERT_TRUE(server.waitForRequests(1));
        const auto request = server.requests().first();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.target, "/capture/");
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        const QJsonObject expected{
            {"api_key", kApiKey},
            {"event", QString::fromLatin1(c.event)},
            {"distinct_id", m_defaults.value(Telemetry::distinctIdKey()).toString()},
            {"properties", c.properties},
            {"timestamp", "2026-03-14T10:00:00.000Z"},
        };
        EXPECT_EQ(jsonObject(request.body), expected) << request.body.toStdString();
    }
}

TEST_F(TelemetryTest, TheDistinctIdIsRandomAndKeptInTheDefaults)
{
    makeTelemetry(m_clock)->startAnalytics();
    const QString first = m_defaults.value(Telemetry::distinctIdKey()).toString();
    EXPECT_FALSE(QUuid::fromString(first).isNull());

    makeTelemetry(m_clock)->startAnalytics();
    EXPECT_EQ(m_defaults.value(Telemetry::distinctIdKey()).toString(), first);

    qv::MemoryKeyValueStore otherInstallation;
    otherInstallation.setValue(Telemetry::analyticsHostKey(), m_server.origin());
    Telemetry other({m_http, m_clock, otherInstallation, m_system, m_bundle, [this](const QString &n) { return m_environment.value(n); }});
    other.startAnalytics();
    EXPECT_NE(otherInstallation.value(Telemetry::distinctIdKey()).toString(), first);
}

TEST_F(TelemetryTest, AnErrorReportIsAnEnvelopeWithItsTagsAndAuthentication)
{
    auto telemetry = startedTelemetry();
    telemetry->captureError(qv::BounceError(qv::BounceError::Kind::dialogTimeout));

    const auto request = onlyRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/relay/api/42/envelope/");
    EXPECT_EQ(request.header("Content-Type"), "application/x-sentry-envelope");
    EXPECT_EQ(request.header("X-Sentry-Auth"), "Sentry sentry_version=7, sentry_key=" + kDsnKey.toUtf8());

    const QList<QByteArray> lines = request.body.split('\n');
    ASSERT_EQ(lines.size(), 4) << request.body.toStdString();
    EXPECT_TRUE(lines[3].isEmpty());
    const QJsonObject header = jsonObject(lines[0]);
    const QJsonObject item = jsonObject(lines[1]);
    const QJsonObject event = jsonObject(lines[2]);
    const QString eventId = header.value("event_id").toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(eventId).hasMatch()) << eventId.toStdString();
    EXPECT_EQ(item, (QJsonObject{{"type", "event"}, {"content_type", "application/json"}, {"length", lines[2].size()}}));
    const QJsonObject expected{
        {"event_id", eventId},
        {"timestamp", "2026-03-14T10:00:00.000Z"},
        {"platform", "native"},
        {"level", "error"},
        {"environment", "staging"},
        {"exception", QJsonObject{{"values", QJsonArray{QJsonObject{{"type", "BounceError"}, {"value", "dialogTimeout"}}}}}},
        {"tags", QJsonObject{{"error_code", "E009"},
                             {"logic_version", "unknown"},
                             {"macos_version", m_system.versionString},
                             {"quaverlay_version", "1.4.2"}}},
    };
    EXPECT_EQ(event, expected) << lines[2].toStdString();
}

TEST_F(TelemetryTest, TheBeforeSendHookSetsExactlyTheThreeVersionTags)
{
    auto telemetry = makeTelemetry(m_clock);
    const qv::ErrorReport untagged = telemetry->tagOutgoingReport({});
    EXPECT_EQ(untagged.tags, (QMap<QString, QString>{{"logic_version", "unknown"},
                                                     {"macos_version", m_system.versionString},
                                                     {"quaverlay_version", "1.4.2"}}));

    telemetry->setReportedLogicVersion(QStringLiteral("10.8.1"));
    m_bundle.values.remove(QStringLiteral("CFBundleShortVersionString"));
    qv::ErrorReport tagged;
    tagged.tags = {{"error_code", "E007"}, {"logic_version", "stale"}};
    EXPECT_EQ(telemetry->tagOutgoingReport(tagged).tags,
              (QMap<QString, QString>{{"error_code", "E007"},
                                      {"logic_version", "10.8.1"},
                                      {"macos_version", m_system.versionString},
                                      {"quaverlay_version", "unknown"}}));
}

TEST_F(TelemetryTest, TheEnvironmentDefaultsToProductionAndOtherErrorsCarryTheirCode)
{
    m_bundle.values.remove(QStringLiteral("SentryEnvironment"));
    auto telemetry = startedTelemetry();
    telemetry->captureError(QStringLiteral("CancellationError"), QStringLiteral("cancelled"), QStringLiteral("E007"));

    const QJsonObject event = jsonObject(onlyRequest().body.split('\n').value(2));
    EXPECT_EQ(event.value("environment").toString(), QStringLiteral("production"));
    EXPECT_EQ(event.value("tags").toObject().value("error_code").toString(), QStringLiteral("E007"));
    EXPECT_EQ(event.value("exception").toObject().value("values").toArray().first().toObject().value("type").toString(),
              QStringLiteral("CancellationError"));
}

TEST_F(TelemetryTest, DsnsAreParsedOrRefused)
{
    struct Case {
        const char *dsn;
        const char *envelope;  // nullptr: refused
    };
    const Case cases[] = {
        {"https://abc@o1.ingest.example.io/42", "https://o1.ingest.example.io/api/42/envelope/"},
        {"http://abc@localhost:9000/sub/dir/7", "http://localhost:9000/sub/dir/api/7/envelope/"},
        {"https://abc:legacysecret@host.example/7", "https://host.example/api/7/envelope/"},
        {"https://host.example/42", nullptr},
        {"https://abc@host.example/", nullptr},
        {"https://abc@host.example", nullptr},
        {"ftp://abc@host.example/42", nullptr},
        {"abc@host.example/42", nullptr},
        {"https://abc@/42", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dsn);
        const auto dsn = qv::ErrorReportingDsn::parse(QString::fromLatin1(c.dsn));
        ASSERT_EQ(dsn.has_value(), c.envelope != nullptr);
        if (dsn) {
            EXPECT_EQ(dsn->publicKey, QStringLiteral("abc"));
            EXPECT_EQ(dsn->envelopeUrl, QUrl(QString::fromLatin1(c.envelope)));
        }
    }
}

TEST_F(TelemetryTest, NothingStartsWithoutItsKeyAndSendingThenDoesNothing)
{
    for (const bool setButEmpty : {false, true}) {
        SCOPED_TRACE(setButEmpty ? "empty" : "unset");
        m_environment.clear();
        if (setButEmpty) {
            m_environment = {{QStringLiteral("SENTRY_DSN"), QString()}, {QStringLiteral("POSTHOG_API_KEY"), QString()}};
        }
        auto telemetry = startedTelemetry();
        EXPECT_FALSE(telemetry->isCrashReportingStarted());
        EXPECT_FALSE(telemetry->isAnalyticsStarted());
        telemetry->trackBounceCompleted(QStringLiteral("Drums"), 1.0, QStringLiteral("wav"), QStringLiteral("48000"), QStringLiteral("24"), 1);
        telemetry->trackBatchBounceCompleted(1, 1, 0, 1.0, {QStringLiteral("Drums")});
        telemetry->trackErrorOccurred(QStringLiteral("E007"));
        telemetry->captureError(qv::BounceError(qv::BounceError::Kind::fileTimeout));
    }
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_FALSE(m_defaults.value(Telemetry::distinctIdKey()).isValid());
}

TEST_F(TelemetryTest, BadSettingsLeaveTheirServiceOffAndLogNoSecret)
{
    m_environment.insert(QStringLiteral("SENTRY_DSN"), QStringLiteral("https://%1@/no-host").arg(kDsnKey));
    m_defaults.setValue(Telemetry::analyticsHostKey(), QStringLiteral("file:///tmp/events"));
    auto telemetry = startedTelemetry();

    EXPECT_FALSE(telemetry->isCrashReportingStarted());
    EXPECT_FALSE(telemetry->isAnalyticsStarted());
    EXPECT_TRUE(m_log.contains(QStringLiteral("[Telemetry] SENTRY_DSN is not a valid DSN; error reporting stays off")));
    EXPECT_TRUE(m_log.contains(
        QStringLiteral("[Telemetry] the analytics host setting is not an http(s) address; analytics stays off")));
    for (const QString &message : m_log.messages()) {
        EXPECT_FALSE(message.contains(kDsnKey) || message.contains(kApiKey)) << message.toStdString();
    }
}

TEST_F(TelemetryTest, ADeadServerNeverSlowsTheCallerAndExitWaitsAtMostTheFlushLimit)
{
    // A tenfold clock: the two-second limit passes in 0.2 s of real time,
    // while a request to the silent server would wait its full ten seconds.
    qv::RealClock fastClock(10.0);
    m_server.setDefaultAnswer({200, {}, {}, true});
    auto telemetry = makeTelemetry(fastClock);
    telemetry->startCrashReporting();
    telemetry->startAnalytics();

    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 500; ++i) {
        telemetry->trackBounceCompleted(QStringLiteral("Drums"), 1.0, QStringLiteral("wav"), QStringLiteral("48000"), QStringLiteral("24"), 1);
        telemetry->captureError(qv::BounceError(qv::BounceError::Kind::dialogTimeout));
    }
    // A caller that waited on the hanging server would be held for a whole
    // request time-out at the first event; the margin below it allows for
    // slow builds (sanitizers) on a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, qv::TelemetrySender::kRequestTimeout - 1s);
    EXPECT_TRUE(m_server.waitForRequests(2));

    const auto exiting = std::chrono::steady_clock::now();
    telemetry.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - exiting, 2s);
    EXPECT_EQ(m_server.requests().size(), 2) << "what was still queued is dropped";
}

TEST_F(TelemetryTest, QueuedEventsGoOutAtExit)
{
    qv::RealClock clock;
    auto telemetry = makeTelemetry(clock);
    telemetry->startAnalytics();
    telemetry->startCrashReporting();
    for (int i = 0; i < 5; ++i) {
        telemetry->trackErrorOccurred(QStringLiteral("E007"));
    }
    telemetry->captureError(qv::BounceError(qv::BounceError::Kind::fileTimeout));

    telemetry.reset();

    EXPECT_EQ(m_server.requests().size(), 6);
}

TEST(TelemetrySender, DropsWhatDoesNotFitAndCancelsAtTheDeadline)
{
    LoopbackHttpServer server;
    server.setDefaultAnswer({200, {}, {}, true});
    qv::CurlHttpClient http;
    qv::VirtualClock clock;
    qv::TelemetrySender sender(http, clock, 2);
    qv::HttpRequest request;
    request.url = server.url(QStringLiteral("/"));
    request.timeout = 60s;

    ASSERT_TRUE(sender.enqueue(request));
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(sender.enqueue(request));
    EXPECT_TRUE(sender.enqueue(request));
    EXPECT_FALSE(sender.enqueue(request)) << "the queue holds two";

    const auto started = std::chrono::steady_clock::now();
    sender.finish(clock.now());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_FALSE(sender.enqueue(request));
    EXPECT_EQ(server.requests().size(), 1);
}

} // namespace
