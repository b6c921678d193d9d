#include "batch/permissionbanner.h"

#include "batch/systemsettingspane.h"

namespace qv {

std::optional<PermissionBanner> PermissionBanner::forError(const std::optional<BounceError> &queueError)
{
    if (!queueError) {
        return std::nullopt;
    }
    switch (queueError->kind()) {
    case BounceError::Kind::systemEventsAccessibilityDenied:
        return PermissionBanner{
            QStringLiteral("System Events Accessibility Required"),
            QStringLiteral("System Events needs Accessibility permission to navigate Logic Pro's menus. Go to System "
                           "Settings → Privacy & Security → Accessibility and enable System Events."),
            SystemSettingsPane::accessibility()};
    case BounceError::Kind::automationPermissionDenied:
        return PermissionBanner{
            QStringLiteral("Accessibility Permission Required"),
            QStringLiteral("Quaverlay lost Accessibility permission while soloing tracks. Go to System Settings → "
                           "Privacy & Security → Accessibility and enable Quaverlay."),
            SystemSettingsPane::accessibility()};
    default:
        return std::nullopt;
    }
}

} // namespace qv
