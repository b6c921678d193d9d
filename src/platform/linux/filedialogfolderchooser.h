#pragma once

#include "platform/folderchooser.h"

#include <QPointer>

class QFileDialog;
class QWidget;

namespace qv {

// Chooses a folder in Qt's own file dialog, which shows the request's label
// on its confirm button and can make new folders.
class FileDialogFolderChooser : public FolderChooser {
public:
    explicit FileDialogFolderChooser(QWidget *parent = nullptr);

    std::optional<QUrl> chooseFolder(const Request &request) override;

    static void configure(QFileDialog &dialog, const Request &request);

private:
    QPointer<QWidget> m_parent;
};

} // namespace qv
