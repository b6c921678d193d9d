#include "pipeline/checkstatus.h"

namespace qv {

QString CheckStatus::description() const
{
    switch (m_kind) {
    case Kind::passed: return QStringLiteral("passed(\"%1\")").arg(m_detail);
    case Kind::failed: return QStringLiteral("failed(%1)").arg(m_error ? m_error->description() : QString());
    case Kind::idle: return QStringLiteral("idle");
    case Kind::running: return QStringLiteral("running");
    }
    return {};
}

} // namespace qv
