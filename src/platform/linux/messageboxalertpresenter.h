#pragma once

#include "platform/alertpresenter.h"

namespace qv {

// Shows each alert as an application-modal message box. All buttons share one
// Qt role, so the box keeps them in the given order; every text is plain, so a
// folder name or a feed's text never renders as rich text.
class MessageBoxAlertPresenter : public AlertPresenter {
public:
    std::optional<int> present(const Alert &alert) override;
};

} // namespace qv
