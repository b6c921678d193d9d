#include "fakesysteminfo.h"
#include "matrixjson.h"

#include "pipeline/compatibilityservice.h"
#include "platform/linux/curlhttpclient.h"
#include "support/filecontents.h"
#include "support/loopbackhttpserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qv::CompatibilityService;
using qv::test::LoopbackHttpServer;

namespace {

const QByteArray kRemoteTarget = "/storage/v1/object/public/quaverlay-matrix/compat-matrix.json";

class CompatibilityServiceTest : public ::testing::Test {
protected:
    std::unique_ptr<CompatibilityService> makeService()
    {
        return std::make_unique<CompatibilityService>(
            m_http, m_system, [this] { return m_logicVersion; },
            [this](const QString &name) { return m_environment.value(name); }, m_sources);
    }

    void useBackend(const QString &suffix = {}) { m_environment.insert(QStringLiteral("SUPABASE_URL"), m_server.origin() + suffix); }

    // A matrix whose only entry fits Logic 11.1 on macOS 14.5, named after its stamp unless told.
    static QByteArray matrix(const QString &generated, const QString &entryId = {})
    {
        QJsonValue document = qv::test::editedJson(qv::test::completeMatrix(), QStringLiteral("generated"), generated);
        document = qv::test::editedJson(document, QStringLiteral("entries.0.id"), entryId.isEmpty() ? generated : entryId);
        return qv::test::toBytes(document);
    }

    // The cache file's bytes; a null array when there is no file.
    QByteArray cacheBytes() const { return qv::test::readFile(m_sources.cacheFilePath); }

    void serve(const QByteArray &body) { m_server.enqueue({200, {}, body, false}); }

    QString generatedInForce(const CompatibilityService &service) const
    {
        const auto current = service.currentMatrix();
        return current ? current->generated : QStringLiteral("<none>");
    }

    LoopbackHttpServer m_server;
    qv::CurlHttpClient m_http;
    qv::test::FakeSystemInfo m_system;
    std::optional<QString> m_logicVersion = QStringLiteral("11.1");
    QHash<QString, QString> m_environment;
    QTemporaryDir m_dir;
    CompatibilityService::Sources m_sources{m_dir.filePath(QStringLiteral("support/Quaverlay/compat-matrix.json")),
                                           m_dir.filePath(QStringLiteral("bundled.json"))};
};

TEST_F(CompatibilityServiceTest, StartsFromTheCacheElseTheResourceElseTheBuiltInEntry)
{
    struct Case {
        const char *name;
        QByteArray cache;
        QByteArray resource;
        const char *generated;
        const char *entry;
    };
    const Case cases[] = {
        {"cache before resource", matrix(QStringLiteral("2024-10-02"), QStringLiteral("cached")),
         matrix(QStringLiteral("2024-10-03"), QStringLiteral("bundled")), "2024-10-02", "cached"},
        {"broken cache", "{\"schemaVersion\": \"1\"", matrix(QStringLiteral("2024-10-01"), QStringLiteral("bundled")),
         "2024-10-01", "bundled"},
        {"no cache", QByteArray(), matrix(QStringLiteral("2024-10-01"), QStringLiteral("bundled")), "2024-10-01", "bundled"},
        {"nothing readable", QByteArray(), "[]", "<none>", "fallback"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_sources.cacheFilePath);
        if (!c.cache.isNull()) {
            qv::test::writeFile(m_sources.cacheFilePath, c.cache);
        }
        qv::test::writeFile(m_sources.resourcePath, c.resource);

        const auto service = makeService();

        EXPECT_EQ(generatedInForce(*service), QString::fromLatin1(c.generated));
        EXPECT_EQ(service->resolvedEntry().id, QString::fromLatin1(c.entry));
        EXPECT_EQ(service->resolveEntry().id, QString::fromLatin1(c.entry));
        // A cache file that does not decode stays on disk until a download replaces it.
        EXPECT_EQ(cacheBytes(), c.cache);
    }
    EXPECT_TRUE(QFileInfo(QFileInfo(m_sources.cacheFilePath).path()).isDir());
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(CompatibilityServiceTest, DefaultCacheLivesInTheQuaverlaySupportFolder)
{
    EXPECT_EQ(CompatibilityService::defaultCacheFilePath(),
              qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Quaverlay/compat-matrix.json"));
}

TEST_F(CompatibilityServiceTest, RefreshAdoptsOnlyAStrictlyNewerStamp)
{
    struct Case {
        const char *current;
        const char *fetched;
        bool adopted;
    };
    const Case cases[] = {
        {"2024-10-01", "2024-10-02", true},
        {"2024-10-01", "2024-10-01T00:00:01Z", true},
        {"2024-10-01", "2024-10-01", false},
        {"2024-10-01", "2023-12-31", false},
        // Plain text order: "2024-10-01" sorts before "2024-9-30" although it names a later day.
        {"2024-9-30", "2024-10-01", false},
    };
    useBackend();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.current) + " <- " + c.fetched);
        qv::test::writeFile(m_sources.resourcePath, matrix(QString::fromLatin1(c.current)));
        QFile::remove(m_sources.cacheFilePath);
        const auto service = makeService();
        // Odd spacing shows that the cache holds the bytes as received.
        const QByteArray fetched = "  " + matrix(QString::fromLatin1(c.fetched)) + "\n\n";
        serve(fetched);

        service->refresh();

        const QString expected = QString::fromLatin1(c.adopted ? c.fetched : c.current);
        EXPECT_EQ(generatedInForce(*service), expected);
        EXPECT_EQ(service->resolvedEntry().id, expected);
        EXPECT_EQ(cacheBytes(), c.adopted ? fetched : QByteArray());
    }
    const auto requests = m_server.requests();
    ASSERT_EQ(requests.size(), std::size(cases));
    for (const auto &request : requests) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.target, kRemoteTarget);
        EXPECT_TRUE(request.body.isEmpty());
        EXPECT_TRUE(request.header("Authorization").isEmpty());
    }
}

TEST_F(CompatibilityServiceTest, WithNoMatrixInForceAnyDownloadIsAdopted)
{
    useBackend();
    const auto service = makeService();
    ASSERT_FALSE(service->currentMatrix());
    serve(matrix(QStringLiteral("0")));

    service->refresh();

    EXPECT_EQ(generatedInForce(*service), QStringLiteral("0"));
    EXPECT_EQ(service->resolvedEntry().id, QStringLiteral("0"));
}

TEST_F(CompatibilityServiceTest, AFailedCacheWriteAdoptsNothing)
{
    qv::test::writeFile(m_sources.resourcePath, matrix(QStringLiteral("2024-10-01")));
    // A folder where the file should be makes every write fail.
    QDir().mkpath(m_sources.cacheFilePath);
    useBackend();
    const auto service = makeService();
    m_logicVersion = QStringLiteral("12.0");
    serve(matrix(QStringLiteral("2024-10-02")));
    serve(matrix(QStringLiteral("2024-10-02")));

    service->refresh();
    service->checkForUpdate();

    EXPECT_EQ(m_server.requests().size(), 2);
    EXPECT_EQ(generatedInForce(*service), QStringLiteral("2024-10-01"));
    // checkForUpdate stops at the failed write without resolving again.
    EXPECT_EQ(service->resolvedEntry().id, QStringLiteral("2024-10-01"));
}

TEST_F(CompatibilityServiceTest, FailedDownloadsKeepTheMatrixInForce)
{
    struct Case {
        const char *name;
        LoopbackHttpServer::Answer answer;
    };
    QByteArray missingKey = qv::test::toBytes(
        qv::test::editedJson(qv::test::completeMatrix(), QStringLiteral("entries.0.knownIssues"), std::nullopt));
    missingKey.replace("2024-10-01", "2099-01-01");
    const Case cases[] = {
        {"204", {204, {}, {}, false}},
        {"304", {304, {}, {}, false}},
        {"404", {404, {}, matrix(QStringLiteral("2099")), false}},
        {"500", {500, {}, matrix(QStringLiteral("2099")), false}},
        {"not JSON", {200, {}, "<html>maintenance</html>", false}},
        {"a required key missing", {200, {}, missingKey, false}},
    };
    qv::test::writeFile(m_sources.resourcePath, matrix(QStringLiteral("2024-10-01")));
    useBackend();
    const auto service = makeService();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.enqueue(c.answer);
        service->refresh();
        m_server.enqueue(c.answer);
        service->checkForUpdate();
        EXPECT_EQ(generatedInForce(*service), QStringLiteral("2024-10-01"));
    }
    EXPECT_EQ(m_server.requests().size(), 2 * std::size(cases));

    m_server.close();
    service->refresh();
    service->checkForUpdate();
    EXPECT_EQ(generatedInForce(*service), QStringLiteral("2024-10-01"));
    EXPECT_TRUE(cacheBytes().isNull());
}

TEST_F(CompatibilityServiceTest, AFailedRefreshWithoutAMatrixFallsBackToTheResource)
{
    useBackend();
    const auto service = makeService();
    m_server.close();

    service->checkForUpdate();
    EXPECT_FALSE(service->currentMatrix()) << "checkForUpdate never consults the resource";

    qv::test::writeFile(m_sources.resourcePath, matrix(QStringLiteral("2024-10-01"), QStringLiteral("bundled")));
    service->refresh();
    EXPECT_EQ(generatedInForce(*service), QStringLiteral("2024-10-01"));
    EXPECT_EQ(service->resolvedEntry().id, QStringLiteral("bundled"));
    EXPECT_TRUE(cacheBytes().isNull());
}

TEST_F(CompatibilityServiceTest, NoBackendAddressMeansNoRequestAtAll)
{
    qv::test::writeFile(m_sources.resourcePath, matrix(QStringLiteral("2024-10-01")));
    for (const bool setButEmpty : {false, true}) {
        SCOPED_TRACE(setButEmpty ? "empty" : "unset");
        if (setButEmpty) {
            m_environment.insert(QStringLiteral("SUPABASE_URL"), QString());
        }
        const auto service = makeService();
        EXPECT_FALSE(service->remoteMatrixUrl());
        service->refresh();
        service->checkForUpdate();
        EXPECT_EQ(generatedInForce(*service), QStringLiteral("2024-10-01"));
    }
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_TRUE(cacheBytes().isNull());
}

TEST_F(CompatibilityServiceTest, TheBackendAddressIsJoinedAsItIs)
{
    for (const QString &suffix : {QStringLiteral("/"), QStringLiteral("/base")}) {
        useBackend(suffix);
        const auto service = makeService();
        EXPECT_EQ(service->remoteMatrixUrl(), QUrl(m_server.origin() + suffix + QString::fromLatin1(kRemoteTarget)));
        service->refresh();
    }
    const auto requests = m_server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(0).target, "/" + kRemoteTarget);
    EXPECT_EQ(requests.at(1).target, "/base" + kRemoteTarget);
}

TEST_F(CompatibilityServiceTest, CheckForUpdateResolvesAgainEvenWithoutAdopting)
{
    qv::test::writeFile(m_sources.resourcePath, matrix(QStringLiteral("2024-10-01")));
    useBackend();
    const auto service = makeService();
    ASSERT_EQ(service->resolvedEntry().id, QStringLiteral("2024-10-01"));
    m_logicVersion = QStringLiteral("12.0");
    serve(matrix(QStringLiteral("2024-10-01")));
    serve(matrix(QStringLiteral("2024-10-01")));

    service->refresh();
    EXPECT_EQ(service->resolvedEntry().id, QStringLiteral("2024-10-01")) << "refresh stops when the stamp is not newer";
    service->checkForUpdate();
    EXPECT_EQ(service->resolvedEntry().id, QStringLiteral("remote-fallback"));
    EXPECT_TRUE(cacheBytes().isNull());
}

TEST_F(CompatibilityServiceTest, ABrokenCacheIsOverwrittenOnlyByALaterStamp)
{
    qv::test::writeFile(m_sources.cacheFilePath, "not json");
    qv::test::writeFile(m_sources.resourcePath, matrix(QStringLiteral("2024-10-01")));
    useBackend();
    const auto service = makeService();
    serve(matrix(QStringLiteral("2024-09-01")));
    service->refresh();
    EXPECT_EQ(cacheBytes(), "not json");

    serve(matrix(QStringLiteral("2024-11-01")));
    service->refresh();
    EXPECT_EQ(cacheBytes(), matrix(QStringLiteral("2024-11-01")));
    EXPECT_EQ(generatedInForce(*makeService()), QStringLiteral("2024-11-01")) << "the next start reads the cache";
}

TEST_F(CompatibilityServiceTest, ResolutionUsesTheInstalledVersionsAndSaneWaits)
{
    QJsonValue document = qv::test::editedJson(qv::test::completeMatrix(), QStringLiteral("entries.0.automation.timings"),
                                               QJsonObject{{QStringLiteral("postSoloDelay"), -1},
                                                           {QStringLiteral("preBounceDelay"), 3600},
                                                           {QStringLiteral("dialogAppearTimeout"), 0},
                                                           {QStringLiteral("postBounceUnsolo"), 1.5}});
    qv::test::writeFile(m_sources.resourcePath, qv::test::toBytes(document));
    const auto service = makeService();

    const qv::MatrixEntry entry = service->resolveEntry();
    EXPECT_EQ(entry.id, QStringLiteral("logic-11"));
    // A negative delay takes the built-in value; the others are clamped.
    EXPECT_EQ(entry.automation.timings, (qv::TimingConfig{0.5, 60.0, 1.0, 1.5}));
    EXPECT_EQ(service->resolvedEntry(), entry);
    EXPECT_EQ(service->macOSVersionString(), QStringLiteral("14.5.0"));

    // Without Logic Pro the version counts as 0.0.0, which only a range from 0 holds.
    m_logicVersion.reset();
    EXPECT_EQ(service->resolveEntry().id, QStringLiteral("remote-fallback"));
    m_logicVersion = QStringLiteral("11.9");
    m_system.version = {16, 0, 0};
    EXPECT_EQ(service->resolveEntry().id, QStringLiteral("remote-fallback"));
    m_system.version = {15, 99, 0};
    EXPECT_EQ(service->resolveEntry().id, QStringLiteral("logic-11"));
}

} // namespace
