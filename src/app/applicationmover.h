#pragma once

#include "app/lineprinter.h"

#include <QString>

namespace qv {

class AlertPresenter;
class BundleFiles;
class BundleInfo;
class DiskImages;
class ProcessLauncher;
class Workspace;

// Offers at launch to move Quaverlay into the Applications folder, where macOS
// reliably grants it the Accessibility permission. Runs on the GUI thread
// before any window exists; its alerts are modal.
class ApplicationMover {
public:
    enum class Outcome {
        continueLaunch,
        // The copy in the Applications folder is ready; end this process.
        quit,
    };

    struct Services {
        const BundleInfo &bundle;
        AlertPresenter &alerts;
        ProcessLauncher &processes;
        Workspace &workspace;
        BundleFiles &files;
        const DiskImages &diskImages;
        QString applicationsFolder = QStringLiteral("/Applications");
        LinePrinter print = standardOutput();
    };

    explicit ApplicationMover(Services services);

    // Returns at once when Quaverlay does not run from a bundle (as on Linux),
    // already runs from the Applications folder or from a development build.
    Outcome moveToApplicationsIfNeeded();

private:
    // Puts a copy of the bundle at the destination; why that failed, or none.
    // An old copy there is replaced only once the new one is complete.
    std::optional<QString> install(const QString &source, const QString &destination);
    void detachDiskImage(const QString &folder);

    Services m_services;
};

} // namespace qv
