#pragma once

#include <QtGlobal>

namespace qv {

// A process identifier, 32-bit signed as on the platform.
using ProcessId = qint32;

} // namespace qv
