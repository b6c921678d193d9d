#pragma once

#include <QString>

namespace qv::test {

// What the accessibility poll writes when it starts and when it is cancelled.
inline const QString kPollStarted = QStringLiteral("[AXPoll] startAccessibilityPolling task started");
inline const QString kPollCancelled = QStringLiteral("[AXPoll] task cancelled — exiting");

} // namespace qv::test
