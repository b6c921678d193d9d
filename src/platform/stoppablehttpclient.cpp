#include "platform/stoppablehttpclient.h"

namespace qv {

StoppableHttpClient::StoppableHttpClient(HttpClient &http)
    : m_http(http)
{
}

HttpResponse StoppableHttpClient::send(const HttpRequest &request)
{
    // Either stop ends the request: the caller's own or ours.
    std::stop_source either;
    const auto stopEither = [&either] { either.request_stop(); };
    const std::stop_callback ours(m_stop.get_token(), stopEither);
    const std::stop_callback theirs(request.stop, stopEither);
    HttpRequest sent = request;
    sent.stop = either.get_token();
    return m_http.send(sent);
}

void StoppableHttpClient::stop()
{
    m_stop.request_stop();
}

} // namespace qv
