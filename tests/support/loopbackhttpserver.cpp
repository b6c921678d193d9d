#include "support/loopbackhttpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qv::test {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

void writeAll(int fd, const QByteArray &data)
{
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t n = ::send(fd, data.constData() + written, static_cast<size_t>(data.size() - written), MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        written += n;
    }
}

} // namespace

QByteArray LoopbackHttpServer::Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

LoopbackHttpServer::LoopbackHttpServer()
{
    int wake[2];
    if (::pipe(wake) != 0) {
        return;
    }
    m_wakeRead = wake[0];
    m_wakeWrite = wake[1];
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
        || ::listen(m_listener, 16) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        return;
    }
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    close();
    ::close(m_wakeRead);
    ::close(m_wakeWrite);
}

QUrl LoopbackHttpServer::url(const QString &path) const
{
    return QUrl(origin() + path);
}

QString LoopbackHttpServer::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void LoopbackHttpServer::enqueue(Answer answer)
{
    std::lock_guard lock(m_mutex);
    m_answers.push_back(std::move(answer));
}

void LoopbackHttpServer::setDefaultAnswer(Answer answer)
{
    std::lock_guard lock(m_mutex);
    m_defaultAnswer = std::move(answer);
}

QList<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool LoopbackHttpServer::waitForRequests(int count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_arrived.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

bool LoopbackHttpServer::waitForHangUps(int count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_arrived.wait_for(lock, timeout, [&] { return m_hangUps >= count; });
}

void LoopbackHttpServer::close()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_closed) {
            return;
        }
        m_closed = true;
    }
    // The pipe stays readable from now on, which ends every wait below.
    [[maybe_unused]] const ssize_t woken = ::write(m_wakeWrite, "x", 1);
    if (m_acceptor.joinable()) {
        m_acceptor.join();
    }
    for (std::thread &connection : m_connections) {
        connection.join();
    }
    if (m_listener >= 0) {
        ::close(m_listener);
        m_listener = -1;
    }
}

bool LoopbackHttpServer::waitReadable(int fd) const
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {m_wakeRead, POLLIN, 0}};
    while (::poll(fds, 2, -1) < 0) {
    }
    return (fds[1].revents & POLLIN) == 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

void LoopbackHttpServer::acceptLoop()
{
    while (waitReadable(m_listener)) {
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            m_connections.emplace_back([this, client] { serve(client); });
        }
    }
}

LoopbackHttpServer::Answer LoopbackHttpServer::nextAnswer()
{
    std::lock_guard lock(m_mutex);
    if (m_answers.empty()) {
        return m_defaultAnswer;
    }
    Answer answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer;
}

bool LoopbackHttpServer::readRequest(int client, Request &request)
{
    QByteArray data;
    char buffer[4096];
    qsizetype headerEnd = -1;
    qsizetype contentLength = 0;
    for (;;) {
        if (headerEnd < 0 && (headerEnd = data.indexOf("\r\n\r\n")) >= 0) {
            const QList<QByteArray> lines = data.left(headerEnd).split('\n');
            const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
            if (requestLine.size() < 2) {
                return false;
            }
            request.method = requestLine[0];
            request.target = requestLine[1];
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon > 0) {
                    request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
                }
            }
            contentLength = request.header("Content-Length").toLongLong();
        }
        if (headerEnd >= 0 && data.size() - headerEnd - 4 >= contentLength) {
            request.body = data.mid(headerEnd + 4, contentLength);
            return true;
        }
        if (!waitReadable(client)) {
            return false;
        }
        const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            return false;
        }
        data.append(buffer, n);
    }
}

void LoopbackHttpServer::serve(int client)
{
    Request request;
    if (readRequest(client, request)) {
        {
            std::lock_guard lock(m_mutex);
            m_requests.append(request);
        }
        m_arrived.notify_all();
        const Answer answer = nextAnswer();
        if (answer.hang) {
            // Returns when the client hangs up or the server closes.
            char sink[256];
            while (waitReadable(client)) {
                if (::recv(client, sink, sizeof(sink), 0) <= 0) {
                    {
                        std::lock_guard lock(m_mutex);
                        ++m_hangUps;
                    }
                    m_arrived.notify_all();
                    break;
                }
            }
        } else {
            QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
            for (const auto &[name, value] : answer.headers) {
                response += name + ": " + value + "\r\n";
            }
            response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
            writeAll(client, response + answer.body);
        }
    }
    ::close(client);
}

} // namespace qv::test
