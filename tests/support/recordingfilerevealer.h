#pragma once

#include "platform/filerevealer.h"

#include <QList>
#include <QUrl>

namespace qv::test {

// Records every folder it was asked to show.
class RecordingFileRevealer : public FileRevealer {
public:
    void revealFolder(const QUrl &folder) override { revealed.append(folder); }

    QList<QUrl> revealed;
};

} // namespace qv::test
