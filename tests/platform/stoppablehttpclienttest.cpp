#include "platform/stoppablehttpclient.h"

#include <condition_variable>
#include <future>
#include <mutex>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A client whose server never answers: a request ends only when its stop is
// requested. Any other request is answered at once with what was sent.
class SilentClient : public qv::HttpClient {
public:
    qv::HttpResponse send(const qv::HttpRequest &request) override
    {
        std::unique_lock lock(m_mutex);
        m_sent.append(request);
        m_changed.notify_all();
        if (request.url.path() != QStringLiteral("/silent")) {
            return {200, request.headers, request.body, {}};
        }
        std::condition_variable_any stopped;
        stopped.wait(lock, request.stop, [] { return false; });
        return {0, {}, {}, QStringLiteral("cancelled")};
    }

    void waitForSent(qsizetype count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_sent.size() >= count; });
    }

    QList<qv::HttpRequest> sent()
    {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QList<qv::HttpRequest> m_sent;
};

qv::HttpRequest requestFor(const QString &path)
{
    qv::HttpRequest request;
    request.method = "POST";
    request.url = QUrl(QStringLiteral("http://backend.test") + path);
    request.headers = {{"Content-Type", "text/plain"}};
    request.body = "report";
    request.timeout = 7s;
    return request;
}

} // namespace

TEST(StoppableHttpClient, PassesRequestsOnUnchanged)
{
    SilentClient silent;
    qv::StoppableHttpClient client(silent);

    const qv::HttpResponse response = client.send(requestFor(QStringLiteral("/answer")));

    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, QByteArray("report"));
    const qv::HttpRequest sent = silent.sent().value(0);
    EXPECT_EQ(sent.method, QByteArray("POST"));
    EXPECT_EQ(sent.url, QUrl(QStringLiteral("http://backend.test/answer")));
    EXPECT_EQ(sent.headers, qv::HttpHeaders({{"Content-Type", "text/plain"}}));
    EXPECT_EQ(sent.timeout, 7s);
    EXPECT_FALSE(sent.stop.stop_requested());
}

TEST(StoppableHttpClient, AStopEndsEveryRequestUnderWayAndRefusesLaterOnes)
{
    SilentClient silent;
    qv::StoppableHttpClient client(silent);
    auto first = std::async(std::launch::async, [&] { return client.send(requestFor(QStringLiteral("/silent"))); });
    auto second = std::async(std::launch::async, [&] { return client.send(requestFor(QStringLiteral("/silent"))); });
    silent.waitForSent(2);

    client.stop();

    EXPECT_EQ(first.get().error, QStringLiteral("cancelled"));
    EXPECT_EQ(second.get().error, QStringLiteral("cancelled"));
    EXPECT_EQ(client.send(requestFor(QStringLiteral("/silent"))).error, QStringLiteral("cancelled"))
        << "a request after the stop ends at once";
}

TEST(StoppableHttpClient, TheCallersOwnStopStillEndsItsRequestAlone)
{
    SilentClient silent;
    qv::StoppableHttpClient client(silent);
    std::stop_source own;
    qv::HttpRequest stoppable = requestFor(QStringLiteral("/silent"));
    stoppable.stop = own.get_token();
    auto pending = std::async(std::launch::async, [&] { return client.send(stoppable); });
    silent.waitForSent(1);

    own.request_stop();

    EXPECT_EQ(pending.get().error, QStringLiteral("cancelled"));
    EXPECT_EQ(client.send(requestFor(QStringLiteral("/answer"))).status, 200) << "the client itself is not stopped";
}
