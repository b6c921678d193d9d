#include "fakebundleinfo.h"
#include "fakesysteminfo.h"

#include "model/bouncejob.h"
#include "pipeline/appstatesnapshot.h"
#include "pipeline/batchsummary.h"
#include "pipeline/batchtelemetry.h"
#include "pipeline/bouncecompletedevent.h"
#include "pipeline/telemetry.h"
#include "platform/linux/curlhttpclient.h"
#include "platform/memorykeyvaluestore.h"
#include "platform/realclock.h"
#include "support/loopbackhttpserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using qv::BatchSummary;
using qv::BounceCompletedEvent;
using qv::BounceJob;
using qv::BounceJobStatus;

namespace {

const QDateTime kStart(QDate(2026, 3, 14), QTime(10, 0), Qt::UTC);

// A job of a group of that name, started at kStart and, when given, completed
// that many seconds later.
BounceJob job(const QString &name, BounceJobStatus status, std::optional<double> seconds = std::nullopt,
              bool started = true)
{
    BounceJob result = BounceJob::forGroup(qv::StemGroup::withName(name, 0));
    result.status = status;
    if (started) {
        result.startedAt = kStart;
    }
    if (seconds) {
        result.completedAt = kStart.addMSecs(qint64(*seconds * 1000));
    }
    return result;
}

qv::Session sessionWith(qv::ExportSettings settings)
{
    qv::Session session = qv::Session::makeDefault(kStart);
    session.exportSettings = settings;
    return session;
}

} // namespace

TEST(BounceCompletedEvent, TakesTheGroupsSettingsElseTheSessionsElseTheDefaults)
{
    const qv::ExportSettings groupSettings{qv::AudioFormat::aiff, qv::BitDepth::sixteen, qv::SampleRate::sr44100};
    const qv::ExportSettings sessionSettings{qv::AudioFormat::mp3, qv::BitDepth::thirtyTwo, qv::SampleRate::sr96000};
    BounceJob ownSettings = job(QStringLiteral("Drums"), BounceJobStatus::Kind::done, 12.5);
    ownSettings.stemGroup.exportSettings = groupSettings;
    const BounceJob sessionsSettings = job(QStringLiteral("Bass"), BounceJobStatus::failed(QStringLiteral("Saved to /tmp")), 3.25);
    const BounceJob unfinished = job(QStringLiteral("Keys"), BounceJobStatus::Kind::done);
    const qv::AppStateSnapshot registered(sessionWith(sessionSettings), QStringLiteral("Midnight Drive"));

    const struct {
        const char *name;
        BounceCompletedEvent event;
        BounceCompletedEvent expected;
    } cases[] = {
        {"group's own", BounceCompletedEvent::of(ownSettings, 3, registered), {"Drums", 12.5, "aiff", "44100", "16", 3}},
        {"session's", BounceCompletedEvent::of(sessionsSettings, 3, registered), {"Bass", 3.25, "mp3", "96000", "32", 3}},
        {"defaults without application state", BounceCompletedEvent::of(sessionsSettings, 1, qv::AppStateSnapshot()),
         {"Bass", 3.25, "wav", "48000", "24", 1}},
        {"group's own without application state", BounceCompletedEvent::of(ownSettings, 2, qv::AppStateSnapshot()),
         {"Drums", 12.5, "aiff", "44100", "16", 2}},
        {"no completion time", BounceCompletedEvent::of(unfinished, 3, registered), {"Keys", 0, "mp3", "96000", "32", 3}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.event, c.expected) << c.name;
    }
}

TEST(BatchSummary, CountsDoneAndFailedJobsAndAddsTheDurationsThatAreKnown)
{
    const QList<BounceJob> jobs{
        job(QStringLiteral("Drums"), BounceJobStatus::Kind::done, 10.5),
        // Failed in the pipeline: the batch records no completion time.
        job(QStringLiteral("Bass"), BounceJobStatus::failed(QStringLiteral("E009"))),
        job(QStringLiteral("Keys"), BounceJobStatus::Kind::skipped, std::nullopt, false),
        // Recorded with a placement note: failed, and its time counts.
        job(QStringLiteral("Vocals"), BounceJobStatus::failed(QStringLiteral("Saved to /Users/me/Music")), 4.25),
    };

    EXPECT_EQ(BatchSummary::of(jobs),
              (BatchSummary{4, 1, 2, 14.75, {QStringLiteral("Drums"), QStringLiteral("Bass"), QStringLiteral("Keys"), QStringLiteral("Vocals")}}));
    EXPECT_EQ(BatchSummary::of({}), BatchSummary{});
}

TEST(BatchTelemetry, SendsBothEventsThroughTheAnalyticsClientOnlyWhenItRuns)
{
    qv::test::LoopbackHttpServer server;
    qv::CurlHttpClient http;
    // Real time, so that leaving a telemetry lets its queued events go out.
    qv::RealClock clock;
    qv::MemoryKeyValueStore defaults;
    defaults.setValue(qv::Telemetry::analyticsHostKey(), server.origin());
    qv::test::FakeSystemInfo system;
    qv::test::FakeBundleInfo bundle;
    QString apiKey;
    const auto send = [&] {
        qv::Telemetry telemetry({http, clock, defaults, system, bundle, [&](const QString &name) {
                                     return name == QStringLiteral("POSTHOG_API_KEY") ? apiKey : QString();
                                 }});
        telemetry.startAnalytics();
        const qv::BatchTelemetry events(telemetry);
        BounceJob drums = job(QStringLiteral("Drums"), BounceJobStatus::Kind::done, 8);
        drums.stemGroup.exportSettings = qv::ExportSettings{qv::AudioFormat::aiff, qv::BitDepth::sixteen, qv::SampleRate::sr88200};
        const BounceJob bass = job(QStringLiteral("Bass"), BounceJobStatus::failed(QStringLiteral("E009")));
        events.sendBounceCompletedEvent(drums, 2, qv::AppStateSnapshot(qv::Session::makeDefault(kStart), {}));
        events.summarizeBatch({drums, bass});
        // Leaving the scope lets the queued events go out.
    };

    send();
    EXPECT_TRUE(server.requests().isEmpty()) << "analytics is off without its key";

    apiKey = QStringLiteral("phc_test");
    send();
    ASSERT_EQ(server.requests().size(), 2);
    QHash<QString, QJsonObject> properties;
    for (const auto &request : server.requests()) {
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        properties.insert(body.value("event").toString(), body.value("properties").toObject());
    }
    EXPECT_EQ(properties.value(QStringLiteral("bounce_completed")),
              (QJsonObject{{"stem_name", "Drums"}, {"duration_seconds", 8.0}, {"format", "aiff"}, {"sample_rate", "88200"},
                           {"bit_depth", "16"}, {"stem_count", 2}, {"logic_version", "unknown"},
                           {"macos_version", system.versionString}}));
    EXPECT_EQ(properties.value(QStringLiteral("batch_bounce_completed")),
              (QJsonObject{{"total_stems", 2}, {"succeeded_stems", 1}, {"failed_stems", 1}, {"total_duration", 8.0},
                           {"stem_names", QJsonArray{"Drums", "Bass"}}}));
}
