#pragma once

#include "automation/bounceerror.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace qv {

// The progress sheet's banner for a refused permission that stopped the batch.
struct PermissionBanner {
    QString title;
    QString message;
    QUrl pane; // what "Open Settings" opens

    // Only the two refused permissions stop a batch and raise a banner.
    static std::optional<PermissionBanner> forError(const std::optional<BounceError> &queueError);

    friend bool operator==(const PermissionBanner &, const PermissionBanner &) = default;
};

} // namespace qv
