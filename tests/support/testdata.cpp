#include "support/testdata.h"

#include <QDir>

namespace qv::test {

QString testDataPath(const QString &relative)
{
    return QDir(qEnvironmentVariable("QUAVERLAY_TEST_DATA")).filePath(relative);
}

} // namespace qv::test
