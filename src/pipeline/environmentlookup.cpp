#include "pipeline/environmentlookup.h"

namespace qv {

EnvironmentLookup processEnvironment()
{
    return [](const QString &name) { return qEnvironmentVariable(name.toLocal8Bit().constData()); };
}

} // namespace qv
