#include "onboarding/pollhandle.h"

#include "onboarding/onboardingpoll.h"

#include <utility>

namespace qv {

PollHandle::PollHandle(OnboardingPoll *poll)
    : m_poll(poll)
{
}

PollHandle::PollHandle(PollHandle &&other) noexcept
    : m_poll(std::exchange(other.m_poll, nullptr))
{
}

PollHandle &PollHandle::operator=(PollHandle &&other) noexcept
{
    if (this != &other) {
        cancel();
        m_poll = std::exchange(other.m_poll, nullptr);
    }
    return *this;
}

PollHandle::~PollHandle()
{
    cancel();
}

void PollHandle::cancel()
{
    if (OnboardingPoll *poll = std::exchange(m_poll, nullptr)) {
        poll->cancel();
        poll->deleteLater();
    }
}

bool PollHandle::isRunning() const
{
    return m_poll && m_poll->isRunning();
}

} // namespace qv
