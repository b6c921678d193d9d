#include "automation/applescripterror.h"

namespace qv {

QString AppleScriptError::description() const
{
    if (m_kind == Kind::invalidScript) {
        return QStringLiteral("invalidScript");
    }
    return QStringLiteral("executionFailed(code: %1, message: \"%2\")").arg(QString::number(m_code), m_message);
}

} // namespace qv
