#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace qv {

// Asks the user for one folder in a modal panel that can make new folders.
class FolderChooser {
public:
    struct Request {
        QUrl initialFolder;
        QString acceptLabel; // the confirm button's text
    };

    virtual ~FolderChooser() = default;
    // None when the user cancelled.
    virtual std::optional<QUrl> chooseFolder(const Request &request) = 0;
};

} // namespace qv
