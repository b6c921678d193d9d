#include "platform/linux/curlhttpclient.h"
#include "support/loopbackhttpserver.h"

#include <gtest/gtest.h>

#include <thread>

#include <zlib.h>

using qv::CurlHttpClient;
using qv::HttpRequest;
using qv::HttpResponse;
using qv::test::LoopbackHttpServer;
using namespace std::chrono_literals;

namespace {

HttpRequest request(const QByteArray &method, const QUrl &url, const QByteArray &body = {})
{
    HttpRequest result;
    result.method = method;
    result.url = url;
    result.body = body;
    result.timeout = 5s;
    return result;
}

LoopbackHttpServer::Answer redirect(int status, const QByteArray &location)
{
    return {status, {{"Location", location}}, {}, false};
}

QByteArray gzip(const QByteArray &data)
{
    z_stream stream{};
    // 16 above the window bits asks for the gzip wrapper.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

} // namespace

TEST(CurlHttpClient, BodiesOverTheLimitAfterDecodingFail)
{
    constexpr qsizetype MiB = 1024 * 1024;
    const QByteArray inflating = gzip(QByteArray(50 * MiB, 'a'));
    ASSERT_FALSE(inflating.isEmpty());
    ASSERT_LT(inflating.size(), MiB);
    const struct {
        const char *name;
        qv::HttpHeaders headers;
        QByteArray body;
        qsizetype decodedSize; // -1: the request fails
    } cases[] = {
        {"3 MiB plain", {}, QByteArray(3 * MiB, 'x'), 3 * MiB},
        {"5 MiB plain", {}, QByteArray(5 * MiB, 'x'), -1},
        {"gzip inflating to 50 MiB", {{"Content-Encoding", "gzip"}}, inflating, -1},
        {"gzip inflating to 3 MiB", {{"Content-Encoding", "gzip"}}, gzip(QByteArray(3 * MiB, 'y')), 3 * MiB},
    };
    CurlHttpClient client;
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        LoopbackHttpServer server;
        server.enqueue({200, testCase.headers, testCase.body, false});
        const HttpResponse response = client.send(request("GET", server.url(QStringLiteral("/matrix"))));
        if (testCase.decodedSize < 0) {
            EXPECT_FALSE(response.received());
            EXPECT_EQ(response.error, QStringLiteral("response body larger than 4194304 bytes"));
            EXPECT_EQ(response.status, 0);
            EXPECT_TRUE(response.body.isEmpty()) << "nothing of it is kept";
        } else {
            ASSERT_TRUE(response.received()) << response.error.toStdString();
            EXPECT_EQ(response.body.size(), testCase.decodedSize);
        }
    }
}

TEST(CurlHttpClient, SendsMethodHeadersAndBodyAndReadsTheAnswer)
{
    LoopbackHttpServer server;
    server.enqueue({201, {{"X-Answer", "yes"}}, "created", false});
    CurlHttpClient client;
    HttpRequest post = request("POST", server.url(QStringLiteral("/api/7/envelope/?a=b")), R"({"x":1})");
    post.headers = {{"Content-Type", "application/json"}, {"X-Custom", "value 1"}};

    const HttpResponse response = client.send(post);

    ASSERT_TRUE(response.received()) << response.error.toStdString();
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.header("x-answer"), "yes");
    EXPECT_EQ(response.body, "created");
    ASSERT_EQ(server.requests().size(), 1);
    const auto recorded = server.requests().first();
    EXPECT_EQ(recorded.method, "POST");
    EXPECT_EQ(recorded.target, "/api/7/envelope/?a=b");
    EXPECT_EQ(recorded.header("Content-Type"), "application/json");
    EXPECT_EQ(recorded.header("X-Custom"), "value 1");
    EXPECT_EQ(recorded.body, R"({"x":1})");
}

TEST(CurlHttpClient, ErrorStatusesAreAnswersNotFailures)
{
    LoopbackHttpServer server;
    server.enqueue({500, {}, "boom", false});
    server.enqueue({204, {}, {}, false});
    CurlHttpClient client;

    const HttpResponse failed = client.send(request("GET", server.url(QStringLiteral("/a"))));
    EXPECT_TRUE(failed.received());
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.body, "boom");
    const HttpResponse empty = client.send(request("GET", server.url(QStringLiteral("/b"))));
    EXPECT_EQ(empty.status, 204);
    EXPECT_EQ(server.requests().at(1).method, "GET");
    EXPECT_TRUE(server.requests().at(1).body.isEmpty());
}

TEST(CurlHttpClient, FollowsRedirectsAsAPlatformLoaderDoes)
{
    struct Case {
        const char *name;
        QByteArray method;
        int status;
        QByteArray followedMethod;
        bool bodyKept;
    };
    const Case cases[] = {
        {"302 after GET", "GET", 302, "GET", false},
        {"301 after POST turns into GET", "POST", 301, "GET", false},
        {"302 after POST turns into GET", "POST", 302, "GET", false},
        {"303 after POST turns into GET", "POST", 303, "GET", false},
        {"307 keeps POST and body", "POST", 307, "POST", true},
        {"308 keeps POST and body", "POST", 308, "POST", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.enqueue(redirect(c.status, "/final"));
        server.enqueue({200, {}, "landed", false});
        CurlHttpClient client;

        const HttpResponse response = client.send(request(c.method, server.url(QStringLiteral("/start")), "payload"));

        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, "landed");
        ASSERT_EQ(server.requests().size(), 2);
        const auto followed = server.requests().at(1);
        EXPECT_EQ(followed.target, "/final");
        EXPECT_EQ(followed.method, c.followedMethod);
        EXPECT_EQ(followed.body, c.bodyKept ? QByteArray("payload") : QByteArray());
    }
}

TEST(CurlHttpClient, StopsAfterABoundedNumberOfRedirects)
{
    LoopbackHttpServer server;
    server.setDefaultAnswer(redirect(302, "/again"));
    CurlHttpClient client;

    const HttpResponse response = client.send(request("GET", server.url(QStringLiteral("/again"))));

    EXPECT_FALSE(response.received());
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(server.requests().size(), CurlHttpClient::kMaxRedirects + 1);
}

TEST(CurlHttpClient, SpeaksOnlyHttpAndHttpsAlsoOnRedirects)
{
    CurlHttpClient client;
    for (const char *url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "not a url at all"}) {
        SCOPED_TRACE(url);
        const HttpResponse response = client.send(request("GET", QUrl(QString::fromUtf8(url))));
        EXPECT_FALSE(response.received());
    }

    for (const QByteArray &target : {QByteArray("file:///etc/passwd"), QByteArray("ftp://127.0.0.1/x")}) {
        SCOPED_TRACE(target.toStdString());
        LoopbackHttpServer server;
        server.enqueue(redirect(302, target));
        const HttpResponse response = client.send(request("GET", server.url(QStringLiteral("/start"))));
        EXPECT_FALSE(response.received());
        EXPECT_TRUE(response.body.isEmpty());
        EXPECT_EQ(server.requests().size(), 1);
    }
}

TEST(CurlHttpClient, RefusesHeadersThatBreakTheLine)
{
    LoopbackHttpServer server;
    CurlHttpClient client;
    HttpRequest smuggling = request("GET", server.url(QStringLiteral("/")));
    smuggling.headers = {{"X-Key", "abc\r\nX-Injected: 1"}};

    EXPECT_FALSE(client.send(smuggling).received());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(CurlHttpClient, ARefusedPortIsAFailure)
{
    LoopbackHttpServer server;
    const QUrl url = server.url(QStringLiteral("/"));
    server.close();
    CurlHttpClient client;

    const HttpResponse response = client.send(request("GET", url));

    EXPECT_FALSE(response.received());
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.isEmpty());
}

TEST(CurlHttpClient, ASilentServerEndsInTheTimeout)
{
    LoopbackHttpServer server;
    server.setDefaultAnswer({200, {}, {}, true});
    CurlHttpClient client;
    HttpRequest slow = request("GET", server.url(QStringLiteral("/")));
    slow.timeout = 200ms;

    const auto started = std::chrono::steady_clock::now();
    const HttpResponse response = client.send(slow);

    EXPECT_FALSE(response.received());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
}

TEST(CurlHttpClient, AStopEndsAWaitingRequestAtOnce)
{
    LoopbackHttpServer server;
    server.setDefaultAnswer({200, {}, {}, true});
    CurlHttpClient client;
    std::stop_source stop;
    HttpRequest slow = request("GET", server.url(QStringLiteral("/")));
    slow.timeout = 60s;
    slow.stop = stop.get_token();

    std::jthread stopper([&] {
        server.waitForRequests(1);
        stop.request_stop();
    });
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse response = client.send(slow);

    EXPECT_FALSE(response.received());
    EXPECT_EQ(response.error, QStringLiteral("cancelled"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
}
