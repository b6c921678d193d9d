#pragma once

#include "automation/savepanelresult.h"
#include "platform/axvalue.h"
#include "platform/clock.h"

#include <optional>

namespace qv {

class AccessibilityController;
class AppleScriptBridge;

// Drives Logic's bounce save panel for one job: finds it, points it at the
// output folder, types the name and checks that it took, presses "Bounce",
// answers a replace alert, and presses once more if the panel lingers. Its
// waits are scaled by the slowness factor and run to their end: a cancelled
// run finishes the panel so that Logic is not left half-way.
class SavePanelDriver {
public:
    explicit SavePanelDriver(const AccessibilityController &controller);

    // fileName is the job's file name with extension, baseName the same
    // without; outputDirectory is the folder's absolute file URL. The time-out
    // bounds only the search for the panel. The bridge runs the go-to-folder
    // confirm script.
    SavePanelOutcome handleSavePanel(const QString &baseName, const QString &fileName, const QUrl &outputDirectory,
                                     double timeoutSeconds, AppleScriptBridge &bridge) const;
    // The panel: a sheet of one of Logic's windows, else a window that is not
    // main, else a main window, holding both a "Bounce" button and a text field.
    std::optional<AXElement> findSavePanel(Clock::TimePoint deadline) const;
    void logSavePanelNotFound() const;
    void logElementHierarchy(const AXElement &element, int depth) const;

    // Empty, or holding "/", ":" or NUL: no name Logic could save under as given.
    static bool isUsableBaseName(const QString &baseName);
    // The base name, "_qvTMP" and six random lowercase hex digits.
    static QString temporaryName(const QString &baseName);

private:
    bool matchesPanel(const AXElement &candidate, Clock::TimePoint deadline) const;
    std::optional<AXElement> searchPanel(double timeoutSeconds) const;
    std::optional<BounceError> typeName(const AXElement &panel, const QString &name) const;
    std::optional<QString> readFieldValue(const AXElement &field) const;
    std::optional<QString> preExistingFile(const QString &folder, const QString &fileName) const;
    std::optional<BounceError> answerReplaceAlert(const AXElement &panel, bool fileExisted) const;
    void press(const AXElement &element) const;
    void pressCancel(const AXElement &panel) const;

    const AccessibilityController &m_controller;
};

} // namespace qv
