#pragma once

#include "platform/httpclient.h"

#include <stop_token>

namespace qv {

// Sends through another client, adding one stop of its own to every request,
// so that quitting waits out no silent server: once stopped, the requests
// under way end as cancelled and later ones fail at once.
class StoppableHttpClient : public HttpClient {
public:
    // The client must outlive this one.
    explicit StoppableHttpClient(HttpClient &http);

    HttpResponse send(const HttpRequest &request) override;
    // From any thread; for good.
    void stop();

private:
    HttpClient &m_http;
    std::stop_source m_stop;
};

} // namespace qv
