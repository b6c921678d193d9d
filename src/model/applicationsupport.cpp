#include "model/applicationsupport.h"

#include <QStandardPaths>

namespace qv {

QString applicationSupportPath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/Quaverlay");
}

} // namespace qv
