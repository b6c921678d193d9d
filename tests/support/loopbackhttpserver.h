#pragma once

#include "platform/httpclient.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace qv::test {

// A small HTTP/1.1 server on 127.0.0.1 for tests: it records every request and
// plays scripted answers in order, one connection per request.
class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        HttpHeaders headers;
        QByteArray body;
        // Never answers; holds the connection until the client gives up or the server closes.
        bool hang = false;
    };

    struct Request {
        QByteArray method;
        // Path and query as sent on the request line.
        QByteArray target;
        HttpHeaders headers;
        QByteArray body;

        QByteArray header(const QByteArray &name) const;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();

    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by the path, unchanged.
    QUrl url(const QString &path = {}) const;
    QString origin() const;

    // Answers given to the next connections, in order.
    void enqueue(Answer answer);
    // The answer once the scripted ones are used up (200 with an empty body at first).
    void setDefaultAnswer(Answer answer);

    QList<Request> requests() const;
    // Waits (briefly, in real time) until at least count requests arrived.
    bool waitForRequests(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

    // Waits (briefly, in real time) until the client has hung up at least
    // count of the connections held without an answer.
    bool waitForHangUps(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

    // Stops listening and ends held connections: later connections to the port are refused.
    void close();

private:
    void acceptLoop();
    void serve(int client);
    bool readRequest(int client, Request &request);
    bool waitReadable(int fd) const;
    Answer nextAnswer();

    int m_listener = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    quint16 m_port = 0;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    std::deque<Answer> m_answers;
    Answer m_defaultAnswer;
    QList<Request> m_requests;
    int m_hangUps = 0;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
    bool m_closed = false;
};

} // namespace qv::test
