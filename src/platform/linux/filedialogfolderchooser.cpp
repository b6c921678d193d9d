#include "platform/linux/filedialogfolderchooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace qv {

namespace {

// The folder itself when it exists, else its nearest parent that does: the
// dialog would otherwise open in the working directory (a fresh home has no
// ~/Music/Stems yet).
QUrl nearestExistingFolder(const QUrl &folder)
{
    if (!folder.isLocalFile()) {
        return folder;
    }
    QString path = QDir::cleanPath(folder.toLocalFile());
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path) {
            break;
        }
        path = parent;
    }
    return QUrl::fromLocalFile(path);
}

} // namespace

FileDialogFolderChooser::FileDialogFolderChooser(QWidget *parent)
    : m_parent(parent)
{
}

std::optional<QUrl> FileDialogFolderChooser::chooseFolder(const Request &request)
{
    QFileDialog dialog(m_parent);
    configure(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedUrls().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedUrls().constFirst();
}

void FileDialogFolderChooser::configure(QFileDialog &dialog, const Request &request)
{
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // The platform's own dialog may not show our label on its confirm button.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::Accept, request.acceptLabel);
    dialog.setDirectoryUrl(nearestExistingFolder(request.initialFolder));
}

} // namespace qv
