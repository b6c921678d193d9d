#pragma once

#include "platform/httpclient.h"

#include <QList>

#include <functional>
#include <mutex>

namespace qv::test {

// An HTTP client that answers from a function (200 with an empty body by
// default) and keeps every request it was given, from any thread.
class RecordingHttpClient : public HttpClient {
public:
    using Answer = std::function<HttpResponse(const HttpRequest &)>;

    void setAnswer(Answer answer)
    {
        std::lock_guard lock(m_mutex);
        m_answer = std::move(answer);
    }

    HttpResponse send(const HttpRequest &request) override
    {
        std::lock_guard lock(m_mutex);
        m_requests.append(request);
        return m_answer ? m_answer(request) : HttpResponse{200, {}, {}, {}};
    }

    QList<HttpRequest> requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    mutable std::mutex m_mutex;
    Answer m_answer;
    QList<HttpRequest> m_requests;
};

} // namespace qv::test
