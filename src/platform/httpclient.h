#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <stop_token>

namespace qv {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
    // The most body bytes kept, after any content encoding is undone; a longer
    // body fails the request.
    qsizetype maxBodyBytes = 4 * 1024 * 1024;
    // A stop ends the request at once, as a failure.
    std::stop_token stop;
};

struct HttpResponse {
    // 0 when no response came (see error).
    int status = 0;
    HttpHeaders headers;
    QByteArray body;
    // Empty when a response arrived; otherwise why none did.
    QString error;

    bool received() const { return error.isEmpty(); }
    QByteArray header(const QByteArray &name) const
    {
        for (const auto &[key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0) {
                return value;
            }
        }
        return {};
    }
};

// Blocking HTTP(S); callers run it off the GUI thread.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpResponse send(const HttpRequest &request) = 0;
};

} // namespace qv
