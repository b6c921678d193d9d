#pragma once

#include "platform/processid.h"

#include <QtGlobal>

#include <functional>

namespace qv {

// A handle to one user-interface object of another process. Handles are values:
// two handles are equal when they name the same object, whatever their
// messaging time-outs.
struct AXElement {
    ProcessId pid = 0;
    quint64 node = 0;
    // Seconds a request on this handle may wait for an answer; 0 means the
    // system default.
    double messagingTimeout = 0;

    friend bool operator==(const AXElement &a, const AXElement &b) { return a.pid == b.pid && a.node == b.node; }
};

} // namespace qv

template <>
struct std::hash<qv::AXElement> {
    std::size_t operator()(const qv::AXElement &element) const noexcept
    {
        return std::hash<quint64>()(element.node) ^ (std::hash<qint32>()(element.pid) << 1);
    }
};
