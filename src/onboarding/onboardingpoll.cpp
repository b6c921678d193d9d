#include "onboarding/onboardingpoll.h"

#include "onboarding/onboardingcoordinator.h"

namespace qv {

OnboardingPoll::OnboardingPoll(OnboardingCoordinator &coordinator, Executor &automation, Executor &gui)
    : m_coordinator(&coordinator)
    , m_automation(automation)
    , m_gui(gui)
{
    m_timer.setSingleShot(true);
    m_timer.callOnTimeout(this, &OnboardingPoll::timedOut);
}

OnboardingPoll::~OnboardingPoll() = default;

void OnboardingPoll::start()
{
    waitThen(std::chrono::milliseconds(0), [this] {
        m_state = State::running;
        begin();
    });
}

void OnboardingPoll::cancel()
{
    const bool begun = m_state == State::running;
    m_state = State::ended;
    ++m_turn;
    m_timer.stop();
    m_next = {};
    if (begun && m_coordinator) {
        cancelled();
    }
}

void OnboardingPoll::waitThen(std::chrono::milliseconds delay, std::function<void()> next)
{
    m_next = std::move(next);
    m_timer.start(delay);
}

void OnboardingPoll::finish()
{
    m_state = State::ended;
    m_timer.stop();
    m_next = {};
}

bool OnboardingPoll::isWanted(quint64 turn)
{
    if (turn != m_turn || m_state == State::ended) {
        return false;
    }
    if (!m_coordinator) {
        finish();
        return false;
    }
    return true;
}

void OnboardingPoll::timedOut()
{
    if (!isWanted(m_turn)) {
        return;
    }
    // Taken out first: the step may arm the next wait.
    const std::function<void()> next = std::exchange(m_next, {});
    next();
}

} // namespace qv
