#pragma once

#include "platform/processid.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

namespace qv {

class SimElementTree;

// The save panel's go-to-folder sheet, as Cmd+Shift+G opens it: an "AXSheet"
// with a text field for the folder, "Go" and "Cancel". Return, "Go" and the
// field's "AXConfirm" commit it.
class SimGoToFolderSheet {
public:
    struct Actions {
        std::function<void()> commit;
        std::function<void()> cancel;
    };

    // Builds the sheet as the parent's last child.
    static SimGoToFolderSheet build(SimElementTree &tree, ProcessId pid, quint64 parent, const QRectF &frame,
                                    const Actions &actions);

    // The folder the typed text names: a path (a leading "~" for the home
    // folder) or a file URL; absent when no folder is there.
    static std::optional<QString> folderFor(const QString &typed);

    quint64 sheet() const { return m_sheet; }
    quint64 field() const { return m_field; }

private:
    quint64 m_sheet = 0;
    quint64 m_field = 0;
};

} // namespace qv
