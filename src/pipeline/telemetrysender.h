#pragma once

#include "platform/clock.h"
#include "platform/httpclient.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>

namespace qv {

// Delivers requests one at a time from its own thread, so that a slow or dead
// server never holds up the caller. The queue is bounded: when it is full, new
// requests are dropped. Delivery is best effort; answers are not read.
class TelemetrySender {
public:
    static constexpr std::size_t kDefaultCapacity = 100;
    static constexpr std::chrono::seconds kRequestTimeout{10};
    // How long destruction waits for queued requests, at most.
    static constexpr std::chrono::seconds kFlushLimit{2};

    TelemetrySender(HttpClient &http, Clock &clock, std::size_t capacity = kDefaultCapacity);
    ~TelemetrySender();

    TelemetrySender(const TelemetrySender &) = delete;
    TelemetrySender &operator=(const TelemetrySender &) = delete;

    // False when the request was dropped: the queue is full or closed.
    bool enqueue(HttpRequest request);
    // Takes no more requests; those queued are still sent.
    void close();
    // Closes, waits until the queue is sent or the deadline passes, then
    // cancels the request under way, drops the rest and stops the thread.
    void finish(Clock::TimePoint deadline);

private:
    void run();

    HttpClient &m_http;
    Clock &m_clock;
    const std::size_t m_capacity;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<HttpRequest> m_queue;
    bool m_closed = false;
    // Cancels the request under way and ends the thread.
    std::stop_source m_cancel;
    // Requested by the thread once everything queued was sent.
    std::stop_source m_drained;
    std::thread m_worker;
};

} // namespace qv
