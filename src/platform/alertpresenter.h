#pragma once

#include "platform/alert.h"

#include <optional>

namespace qv {

// Shows an alert and waits for the user's answer.
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    // The index of the button pressed; none when the alert was dismissed
    // without one (Esc with no cancel button).
    virtual std::optional<int> present(const Alert &alert) = 0;
};

} // namespace qv
