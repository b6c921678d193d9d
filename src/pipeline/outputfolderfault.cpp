#include "pipeline/outputfolderfault.h"

#include "platform/systeminfo.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace qv {

bool isWritableFolder(const QString &path)
{
    return QFileInfo(path).isDir() && ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

std::optional<BounceError> outputFolderFault(const QString &folder, const SystemInfo &system)
{
    const QFileInfo info(folder);
    if (!info.exists()) {
        return BounceError(BounceError::Kind::outputFolderGone);
    }
    if (!info.isDir()) {
        return BounceError(BounceError::Kind::outputFolderNotAFolder);
    }
    if (!isWritableFolder(folder)) {
        return BounceError(BounceError::Kind::outputFolderNotWritable);
    }
    const std::optional<qint64> available = system.volumeAvailableCapacity(folder);
    if (available && *available <= 0) {
        return BounceError(BounceError::Kind::outputFolderFull);
    }
    return std::nullopt;
}

} // namespace qv
