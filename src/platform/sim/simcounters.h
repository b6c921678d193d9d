#pragma once

#include <QtGlobal>

namespace qv {

// What Quaverlay asked of the simulated macOS, for tests and benchmarks.
struct SimCounters {
    // Accessibility requests: attribute reads and writes, settable tests, name
    // listings and actions (creating a handle or setting a time-out sends none).
    quint64 accessibilityCalls = 0;
    quint64 postedEvents = 0;
    quint64 scriptsRun = 0;
    // Clicks posted to the system that landed on nothing that takes clicks:
    // another window, a hidden row, the wrong part of a window.
    quint64 misclicks = 0;
};

} // namespace qv
