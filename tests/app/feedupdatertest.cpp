#include "app/feedupdater.h"
#include "app/updaterservice.h"
#include "platform/eventloopexecutor.h"
#include "platform/inlineexecutor.h"
#include "platform/linux/curlhttpclient.h"
#include "platform/memorykeyvaluestore.h"
#include "platform/strandexecutor.h"
#include "support/appworld.h"
#include "support/loopbackhttpserver.h"
#include "support/recordingalertpresenter.h"

#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using qv::test::LoopbackHttpServer;

namespace {

const QString kCurrent = QStringLiteral("1.4.0");

// A feed updater for this version over real HTTP, reading its feed from the
// loopback server; inline executors unless told otherwise.
struct FeedWorld {
    explicit FeedWorld(std::optional<QString> feed, qv::Executor *background = nullptr, qv::Executor *gui = nullptr)
    {
        if (feed) {
            defaults.setValue(qv::FeedUpdater::feedUrlKey(), *feed);
        }
        bundle.mainBundle.insert(QStringLiteral("CFBundleShortVersionString"), kCurrent);
        updater = std::make_unique<qv::FeedUpdater>(qv::FeedUpdater::Dependencies{
            defaults, bundle, http, alerts, background ? *background : inlineExecutor, gui ? *gui : inlineExecutor});
        updater->start();
    }

    struct Bundle : qv::BundleInfo {
        std::optional<QString> mainBundleValue(const QString &key) const override
        {
            return mainBundle.contains(key) ? std::optional(mainBundle.value(key)) : std::nullopt;
        }
        std::optional<QString> shortVersionOfBundle(const QString &) const override { return std::nullopt; }
        std::optional<QString> mainBundlePath() const override { return std::nullopt; }
        QHash<QString, QString> mainBundle;
    };

    qv::MemoryKeyValueStore defaults;
    Bundle bundle;
    qv::CurlHttpClient http;
    qv::test::RecordingAlertPresenter alerts;
    qv::InlineExecutor inlineExecutor;
    std::unique_ptr<qv::FeedUpdater> updater;
};

LoopbackHttpServer::Answer json(const QByteArray &body, int status = 200)
{
    return {status, {{"Content-Type", "application/json"}}, body};
}

} // namespace

TEST(FeedUpdater, TellsTheOutcomeOfACheck)
{
    struct Case {
        const char *name;
        std::optional<LoopbackHttpServer::Answer> answer;
        QString title;
        QString message;
    };
    const QString upToDate = QStringLiteral("Quaverlay 1.4.0 is the newest version.");
    const QList<Case> cases{
        {"newer", json(R"({"version": "1.10.0", "url": "https://quaverlay.example/download"})"),
         QStringLiteral("A New Version Is Available"),
         QStringLiteral("Quaverlay 1.10.0 is available; you have 1.4.0.\n\nDownload it from "
                        "https://quaverlay.example/download")},
        {"newer, page not http(s)", json(R"({"version": "2.0", "url": "file:///Applications/Quaverlay.app"})"),
         QStringLiteral("A New Version Is Available"), QStringLiteral("Quaverlay 2.0 is available; you have 1.4.0.")},
        {"equal", json(R"({"version": "1.4", "url": "https://quaverlay.example/"})"),
         QStringLiteral("You're Up to Date"), upToDate},
        {"older", json(R"({"version": "1.3.9", "url": "https://quaverlay.example/"})"),
         QStringLiteral("You're Up to Date"), upToDate},
        {"not found", json("{}", 404), QStringLiteral("Update Check Failed"),
         QStringLiteral("The update feed could not be read (HTTP 404).")},
        {"not JSON", json("<html>1.9.0</html>"), QStringLiteral("Update Check Failed"),
         QStringLiteral("The update feed could not be read (not a JSON object).")},
        {"version not a text", json(R"({"version": 2, "url": "https://quaverlay.example/"})"),
         QStringLiteral("Update Check Failed"),
         QStringLiteral("The update feed could not be read (\"version\" missing or not a version number).")},
        // "$" alone would match before the final newline.
        {"version with a final newline", json(R"({"version": "1.10.0\n", "url": "https://quaverlay.example/"})"),
         QStringLiteral("Update Check Failed"),
         QStringLiteral("The update feed could not be read (\"version\" missing or not a version number).")},
        {"version part beyond 64 bits", json(R"({"version": "99999999999999999999", "url": "https://quaverlay.example/"})"),
         QStringLiteral("Update Check Failed"),
         QStringLiteral("The update feed could not be read (\"version\" missing or not a version number).")},
        {"page with a bidirectional control",
         json(R"({"version": "2.0", "url": "https://quaverlay.example/\u202Eexe.fdp"})"),
         QStringLiteral("A New Version Is Available"),
         QStringLiteral("Quaverlay 2.0 is available; you have 1.4.0.\n\nDownload it from "
                        "https://quaverlay.example/%E2%80%AEexe.fdp")},
        {"no url", json(R"({"version": "2.0"})"), QStringLiteral("Update Check Failed"),
         QStringLiteral("The update feed could not be read (\"url\" missing or not a text).")},
        {"closed port", std::nullopt, QStringLiteral("Update Check Failed"),
         QStringLiteral("The update feed could not be read (Failed to connect to 127.0.0.1 port <port> after <n> ms: "
                        "Couldn't connect to server).")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        if (c.answer) {
            server.enqueue(*c.answer);
        } else {
            server.close();
        }
        FeedWorld feed(server.url(QStringLiteral("/feed.json")).toString());

        feed.updater->checkForUpdates();

        ASSERT_EQ(feed.alerts.alerts().size(), 1);
        const qv::Alert &alert = feed.alerts.alerts()[0];
        EXPECT_EQ(alert.title, c.title);
        // The port and the time taken differ from run to run.
        EXPECT_EQ(QString(alert.message).replace(QRegularExpression(QStringLiteral("after [0-9]+ ms")),
                                                 QStringLiteral("after <n> ms")),
                  QString(c.message).replace(QStringLiteral("<port>"), QString::number(server.port())));
        ASSERT_EQ(alert.buttons.size(), 1);
        EXPECT_EQ(alert.buttons[0].title, QStringLiteral("OK"));
        if (c.answer) {
            ASSERT_EQ(server.requests().size(), 1);
            EXPECT_EQ(server.requests()[0].method, QByteArray("GET"));
            EXPECT_EQ(server.requests()[0].target, QByteArray("/feed.json"));
        }
    }
}

TEST(FeedUpdater, ReadsNoFeedThatIsNotSetOrNotHttp)
{
    struct Case {
        const char *name;
        std::optional<QString> feed;
        QString title;
        QString message;
    };
    const QList<Case> cases{
        {"no feed", std::nullopt, QStringLiteral("Update Checks Not Set Up"),
         QStringLiteral("This copy of Quaverlay has no update feed.")},
        {"blank feed", QStringLiteral("  "), QStringLiteral("Update Checks Not Set Up"),
         QStringLiteral("This copy of Quaverlay has no update feed.")},
        {"a local file", QStringLiteral("file:///etc/feed.json"), QStringLiteral("Update Check Failed"),
         QStringLiteral("The update feed could not be read (not an http(s) address).")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        FeedWorld feed(c.feed);

        feed.updater->checkForUpdates();

        ASSERT_EQ(feed.alerts.alerts().size(), 1);
        EXPECT_EQ(feed.alerts.alerts()[0].title, c.title);
        EXPECT_EQ(feed.alerts.alerts()[0].message, c.message);
        EXPECT_TRUE(server.requests().isEmpty());
    }
}

TEST(FeedUpdater, ChecksOnlyWhenAskedAndOffTheGuiThread)
{
    LoopbackHttpServer server;
    server.enqueue(json(R"({"version": "1.4.0", "url": "https://quaverlay.example/"})"));
    QObject guiContext;
    qv::EventLoopExecutor gui(guiContext);
    qv::StrandExecutor background;
    FeedWorld feed(server.url(QStringLiteral("/feed.json")).toString(), &background, &gui);
    EXPECT_TRUE(server.requests().isEmpty()) << "starting checks nothing";

    feed.updater->checkForUpdates();

    EXPECT_TRUE(feed.alerts.alerts().isEmpty()) << "the check returns before the feed is read";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !feed.alerts.alerts().isEmpty(); }, 5000));
    EXPECT_EQ(feed.alerts.alerts()[0].title, QStringLiteral("You're Up to Date"));
}

TEST(FeedUpdater, ACheckUnderWayWhenTheUpdaterGoesShowsNothing)
{
    LoopbackHttpServer server;
    server.enqueue({200, {}, {}, true});
    QObject guiContext;
    qv::EventLoopExecutor gui(guiContext);
    qv::StrandExecutor background;
    FeedWorld feed(server.url(QStringLiteral("/feed.json")).toString(), &background, &gui);
    feed.updater->checkForUpdates();
    ASSERT_TRUE(server.waitForRequests(1));

    feed.updater.reset();
    EXPECT_EQ(qv::runOn(background, [] { return 1; }), 1) << "the request ended at once";
    QTest::qWait(20);

    EXPECT_TRUE(feed.alerts.alerts().isEmpty());
}

TEST(UpdaterService, StartsItsUpdaterAndChecksThroughIt)
{
    qv::test::AppWorld world;
    world.defaults.setValue(qv::FeedUpdater::feedUrlKey(), QStringLiteral("http://updates.test/feed.json"));
    world.http.setAnswer([](const qv::HttpRequest &) {
        return qv::HttpResponse{200, {}, R"({"version": "99.0", "url": "https://quaverlay.example/"})", {}};
    });

    world.app().updaterService().checkForUpdates();

    ASSERT_EQ(world.http.requests().size(), 1);
    EXPECT_EQ(world.http.requests()[0].url, QUrl(QStringLiteral("http://updates.test/feed.json")));
    EXPECT_EQ(world.http.requests()[0].timeout, std::chrono::seconds(30));
    ASSERT_EQ(world.alerts.alerts().size(), 1);
    EXPECT_EQ(world.alerts.alerts()[0].title, QStringLiteral("A New Version Is Available"));
}
