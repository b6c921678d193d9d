#include "platform/sim/simgotofoldersheet.h"

#include "platform/axnames.h"
#include "platform/sim/simelementtree.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace qv {

SimGoToFolderSheet SimGoToFolderSheet::build(SimElementTree &tree, ProcessId pid, quint64 parent, const QRectF &frame,
                                             const Actions &actions)
{
    SimGoToFolderSheet result;
    SimNode &sheet = tree.create(pid, ax::sheetRole, parent).place(frame);
    result.m_sheet = sheet.id();
    tree.create(pid, ax::staticTextRole, sheet.id()).place(frame.adjusted(20, 16, -20, -80))
        .set(ax::value, QStringLiteral("Go to the folder:"));
    SimNode &field = tree.create(pid, ax::textFieldRole, sheet.id()).place(frame.adjusted(20, 40, -20, -52));
    field.set(ax::value, QString())
        .allowSet(ax::value)
        .addAction(ax::press)
        .addAction(ax::confirm, [commit = actions.commit] {
            commit();
            return AXError::Success;
        });
    result.m_field = field.id();
    const QRectF buttons(frame.right() - 180, frame.bottom() - 40, 80, 24);
    tree.create(pid, ax::buttonRole, sheet.id()).place(buttons)
        .set(ax::title, QStringLiteral("Cancel"))
        .addAction(ax::press, [cancel = actions.cancel] {
            cancel();
            return AXError::Success;
        });
    tree.create(pid, ax::buttonRole, sheet.id()).place(buttons.translated(90, 0))
        .set(ax::title, QStringLiteral("Go"))
        .addAction(ax::press, [commit = actions.commit] {
            commit();
            return AXError::Success;
        });
    return result;
}

std::optional<QString> SimGoToFolderSheet::folderFor(const QString &typed)
{
    QString path = typed.trimmed();
    if (path.startsWith(QStringLiteral("file://"))) {
        const QUrl url(path, QUrl::StrictMode);
        if (!url.isValid() || !url.isLocalFile()) {
            return std::nullopt;
        }
        path = url.toLocalFile();
    } else if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/"))) {
        path = QDir::homePath() + path.mid(1);
    }
    const QFileInfo folder(path);
    if (!folder.isAbsolute() || !folder.isDir()) {
        return std::nullopt;
    }
    return folder.canonicalFilePath();
}

} // namespace qv
