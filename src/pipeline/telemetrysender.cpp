#include "pipeline/telemetrysender.h"

namespace qv {

TelemetrySender::TelemetrySender(HttpClient &http, Clock &clock, std::size_t capacity)
    : m_http(http)
    , m_clock(clock)
    , m_capacity(capacity)
    , m_worker([this] { run(); })
{
}

TelemetrySender::~TelemetrySender()
{
    finish(m_clock.now() + kFlushLimit);
}

bool TelemetrySender::enqueue(HttpRequest request)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_closed || m_queue.size() >= m_capacity) {
            return false;
        }
        m_queue.push_back(std::move(request));
    }
    m_wake.notify_one();
    return true;
}

void TelemetrySender::close()
{
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_wake.notify_one();
}

void TelemetrySender::finish(Clock::TimePoint deadline)
{
    close();
    if (!m_worker.joinable()) {
        return;
    }
    m_clock.sleepFor(deadline - m_clock.now(), m_drained.get_token());
    m_cancel.request_stop();
    m_wake.notify_one();
    m_worker.join();
}

void TelemetrySender::run()
{
    for (;;) {
        HttpRequest request;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return !m_queue.empty() || m_closed; });
            if (m_queue.empty() || m_cancel.stop_requested()) {
                break;
            }
            request = std::move(m_queue.front());
            m_queue.pop_front();
        }
        request.stop = m_cancel.get_token();
        m_http.send(request);
    }
    m_drained.request_stop();
}

} // namespace qv
