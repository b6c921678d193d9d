#pragma once

#include "platform/axerror.h"
#include "platform/axvalue.h"
#include "platform/sim/simgotofoldersheet.h"

#include <functional>
#include <memory>
#include <optional>

namespace qv {

class SimLogicPro;
class SimMacOS;

// Logic's bounce save panel, a window of its own or a sheet on the main
// window (SimBounceKnobs::panelAsSheet):
//
//   AXWindow "Save Bounce" / AXSheet   "AXURL": the folder (settable)
//     AXStaticText "Save As:"
//     AXTextField  id=saveAsNameTextField desc="Save As:"  the name
//     AXPopUpButton desc="Where"       value: the folder's name
//     AXButton "New Folder", "Cancel", "Bounce"
//     AXSheet                          the go-to-folder sheet or the replace alert
//
// "Bounce" writes name.extension into the folder, after a replace alert when
// that file exists. Cmd+Shift+G opens the go-to-folder sheet and Return
// commits it, while the panel has the keyboard.
class SimSavePanel : public std::enable_shared_from_this<SimSavePanel> {
public:
    static inline const QString kTitle = QStringLiteral("Save Bounce");

    struct Hooks {
        // Logic starts writing the bounce to the path.
        std::function<void(const QString &path)> bounce;
        // The panel is gone (bounced or cancelled).
        std::function<void()> closed;
    };

    // Opens the panel in the folder, with the project's name in the name field.
    static std::shared_ptr<SimSavePanel> open(SimLogicPro &logic, const QString &folder, Hooks hooks);

    quint64 node() const { return m_node; }
    quint64 goToFolderSheet() const { return m_goToFolder ? m_goToFolder->sheet() : 0; }
    quint64 replaceAlert() const { return m_alert; }
    const QString &folder() const { return m_folder; }

    // A key press that reached Logic: Cmd+Shift+G or Return.
    void goToFolderShortcut();
    void returnKey();

private:
    SimSavePanel(SimLogicPro &logic, QString folder, Hooks hooks);

    // A node behaviour that calls the method while the panel lives.
    template <typename Method>
    std::function<AXError()> action(Method method);

    void build();
    bool hasKeyboard() const;
    AXError raise();
    AXError setName(const AXValue &value);
    AXError setUrl(const AXValue &value);
    AXError pressBounce();
    AXError pressCancel();
    AXError pressNewFolder();
    void openReplaceAlert(const QString &path);
    AXError closeReplaceAlert();
    void openGoToFolderSheet();
    void commitGoToFolderSheet();
    void closeGoToFolderSheet();
    void bounceInto(const QString &path);
    void close();

    SimLogicPro &m_logic;
    SimMacOS &m_mac;
    ProcessId m_pid = 0;
    Hooks m_hooks;
    QString m_folder;
    bool m_isSheet = false;
    // The window the sheet hangs on, or the panel's own window.
    quint64 m_window = 0;
    quint64 m_node = 0;
    QRectF m_frame;
    quint64 m_nameField = 0;
    quint64 m_alert = 0;
    QString m_alertPath;
    std::optional<SimGoToFolderSheet> m_goToFolder;
    int m_nameSets = 0;
    int m_droppedKeys = 0;
    int m_ignoredBounces = 0;
};

} // namespace qv
