#pragma once

#include "onboarding/onboardingcoordinator.h"
#include "platform/guiroundtrip.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>

namespace qv {

class Executor;

// One of the onboarding's polls on the GUI thread. Its turns never overlap:
// each turn's work runs on the automation executor, its outcome is applied on
// the GUI thread, and a single-shot timer is armed for the next turn only then.
// It starts at the next turn of the event loop, and ends by itself or when
// cancelled; a cancel ends a wait at once and drops a turn in flight. Once the
// coordinator has gone, nothing more is applied or logged.
class OnboardingPoll : public QObject {
    Q_OBJECT

public:
    ~OnboardingPoll() override;

    void cancel();
    bool isRunning() const { return m_state != State::ended; }

protected:
    OnboardingPoll(OnboardingCoordinator &coordinator, Executor &automation, Executor &gui);

    // Arms the first turn; called once by the poll that derives.
    void start();
    // The first turn, once the poll has started with its coordinator present.
    virtual void begin() = 0;
    // Called when a cancel ends a poll that had begun.
    virtual void cancelled() {}

    // Null once the coordinator has gone.
    OnboardingCoordinator *coordinator() const { return m_coordinator; }

    // Runs the work off the GUI thread and the step with its result on it,
    // while this turn is still wanted.
    template <typename Work, typename Step>
    void runTurn(Work work, Step step)
    {
        runThenResume(m_automation, m_gui, this, std::move(work),
                      [this, turn = m_turn, step = std::move(step)](auto... result) mutable {
                          if (isWanted(turn)) {
                              step(result...);
                          }
                      });
    }
    void waitThen(std::chrono::milliseconds delay, std::function<void()> next);
    // Ends the poll without a cancel.
    void finish();

private:
    enum class State { pending, running, ended };

    bool isWanted(quint64 turn);
    void timedOut();

    QPointer<OnboardingCoordinator> m_coordinator;
    Executor &m_automation;
    Executor &m_gui;
    QTimer m_timer;
    std::function<void()> m_next;
    State m_state = State::pending;
    // Moves on at a cancel, so that a turn in flight then is dropped.
    quint64 m_turn = 0;
};

} // namespace qv
