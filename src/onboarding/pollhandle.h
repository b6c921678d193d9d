#pragma once

namespace qv {

class OnboardingPoll;

// Owns a running poll. Cancelling the handle, replacing it or destroying it
// stops the poll at once; the poll object itself goes at the next turn of the
// event loop, since the cancel may come from inside one of its own callbacks.
class PollHandle {
public:
    PollHandle() = default;
    explicit PollHandle(OnboardingPoll *poll);
    PollHandle(PollHandle &&other) noexcept;
    PollHandle &operator=(PollHandle &&other) noexcept;
    PollHandle(const PollHandle &) = delete;
    PollHandle &operator=(const PollHandle &) = delete;
    ~PollHandle();

    void cancel();
    // Whether the handle holds a poll that has not ended.
    bool isRunning() const;

private:
    OnboardingPoll *m_poll = nullptr;
};

} // namespace qv
