#pragma once

#include "platform/axvalue.h"

#include <QUrl>

#include <optional>

namespace qv {

class AccessibilityController;
class AppleScriptBridge;

// Points Logic's save panel at the output folder before the name is typed,
// and reports whether that was confirmed. Three ways, the first confirmed one
// wins: the "Where" pop-up already shows the folder; the panel's "AXURL" is
// set and reads back; the go-to-folder sheet (Cmd+Shift+G) is filled in and
// committed by a System Events script. Whenever the panel's "AXURL" can be
// read, the folder counts as reached only when its canonical path is the
// target's: a folder of the same name elsewhere is not the output folder.
// Never fails: false sends the driver to its temporary name.
class SavePanelNavigator {
public:
    SavePanelNavigator(const AccessibilityController &controller, AppleScriptBridge &bridge);

    bool navigateSavePanel(const QUrl &outputDirectory, const AXElement &panel) const;
    // The pop-up names the target folder and the folder lies directly in the
    // open project's folder.
    bool whereShowsTarget(const std::optional<QString> &where, const QString &targetName,
                          const QUrl &outputDirectory) const;
    // The folder holding the open project's ".logicx" package: the main
    // window's document, else the first one found.
    std::optional<QString> logicProjectFolder() const;

    // Clicks the sheet's field and presses Return through System Events.
    static const QString &confirmScript();
    // The text typed into the sheet: the path, or for a path with ":" (which
    // the sheet would read as a folder separator) a file URL with every colon
    // escaped.
    static QString pathToType(const QString &path);
    // Both paths name the same folder once symbolic links are resolved.
    static bool isSameFolder(const QString &first, const QString &second);

private:
    std::optional<QString> panelFolder(const AXElement &panel) const;
    bool panelIsKey(const AXElement &application, const AXElement &panel, const QString &missingLine,
                    const QString &otherLine) const;
    bool goToFolder(const QUrl &outputDirectory, const AXElement &panel) const;
    bool confirmSheet(const AXElement &ui, const AXElement &textField) const;
    bool waitForDismissal(const AXElement &ui, const AXElement &panel) const;
    bool verify(const AXElement &panel, const QString &targetPath, const QString &targetName) const;
    void cleanUp(const AXElement &panel, const AXElementList &snapshot) const;

    const AccessibilityController &m_controller;
    AppleScriptBridge &m_bridge;
};

} // namespace qv
