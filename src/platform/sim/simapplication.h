#pragma once

#include "platform/clock.h"
#include "platform/runningapplication.h"

#include <QString>

#include <functional>

namespace qv {

// A running simulated application and how it behaves towards other processes.
struct SimApplication {
    RunningApplication info;
    // The application's root element.
    quint64 node = 0;
    // The main window, the window with the keyboard focus and the element that
    // has it (0: none).
    quint64 mainWindow = 0;
    quint64 focusedWindow = 0;
    quint64 focusedElement = 0;

    // Time each accessibility request takes to be answered. A request that
    // takes longer than its messaging time-out fails with CannotComplete.
    Clock::Duration axLatency{};
    // When set, decides each request's time instead, given the attribute or
    // action asked for (several attributes read at once: their names joined
    // by commas; empty for the name listings).
    std::function<Clock::Duration(const QString &request)> axLatencyHook;

    // How long the application takes to come to the front when activated;
    // it never does when comesToFront is false.
    Clock::Duration activationDelay{};
    bool comesToFront = true;
};

} // namespace qv
