#pragma once

#include <QUrl>

namespace qv {

// The System Settings panes the alerts and the progress sheet open.
struct SystemSettingsPane {
    static QUrl accessibility()
    {
        return QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"));
    }
    static QUrl automation()
    {
        return QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"));
    }
};

} // namespace qv
