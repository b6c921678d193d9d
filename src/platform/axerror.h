#pragma once

namespace qv {

// Result codes of the accessibility interface, with the platform's numbers so
// that log lines and probes read the same as on macOS.
enum class AXError : int {
    Success = 0,
    Failure = -25200,
    IllegalArgument = -25201,
    InvalidUIElement = -25202,
    CannotComplete = -25204,
    AttributeUnsupported = -25205,
    ActionUnsupported = -25206,
    NotImplemented = -25208,
    APIDisabled = -25211,
    NoValue = -25212,
};

inline int axErrorCode(AXError error)
{
    return static_cast<int>(error);
}

} // namespace qv
