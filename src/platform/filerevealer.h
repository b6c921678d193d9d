#pragma once

#include <QUrl>

namespace qv {

// Shows a folder in the desktop's file browser. Best effort: a failure is not reported.
class FileRevealer {
public:
    virtual ~FileRevealer() = default;
    virtual void revealFolder(const QUrl &folder) = 0;
};

} // namespace qv
