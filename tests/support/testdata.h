#pragma once

#include <QString>

namespace qv::test {

// Absolute path of a fixture under the test folder's data/ directory.
QString testDataPath(const QString &relative);

} // namespace qv::test
