#pragma once

#include "platform/runningapplication.h"

#include <QList>
#include <QUrl>

#include <optional>

namespace qv {

// The running applications and the services of the desktop: activation, the
// frontmost application, opening URLs and revealing files.
class Workspace {
public:
    // Activation options, with the platform's values.
    enum ActivationOption : unsigned {
        ActivateAllWindows = 1,
        ActivateIgnoringOtherApps = 2,
    };

    virtual ~Workspace() = default;

    // In the system's order.
    virtual QList<RunningApplication> runningApplications() const = 0;
    // Asks the application to come to the front; it may do so later or never.
    // False when there is no such application.
    virtual bool activate(ProcessId pid, unsigned options) = 0;
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;
    // This process.
    virtual RunningApplication currentApplication() const = 0;
    virtual bool openUrl(const QUrl &url) = 0;
    // Shows the file selected in the file browser.
    virtual void revealFile(const QString &path) = 0;

    // The first running application with the bundle identifier, in the system's order.
    std::optional<RunningApplication> firstApplication(const QString &bundleIdentifier) const
    {
        for (const RunningApplication &application : runningApplications()) {
            if (application.bundleIdentifier == bundleIdentifier) {
                return application;
            }
        }
        return std::nullopt;
    }
};

} // namespace qv
