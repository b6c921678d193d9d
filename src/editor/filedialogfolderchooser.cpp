#include "editor/filedialogfolderchooser.h"

#include <QFileDialog>

namespace qv {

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
    dialog.setDirectoryUrl(request.initialFolder);
}

} // namespace qv
