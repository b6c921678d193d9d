#include "model/apperror.h"

namespace qv {

AppError::AppError(Kind kind)
    : m_kind(kind)
{
}

AppError::AppError(Kind kind, Payload payload)
    : m_kind(kind)
    , m_payload(std::move(payload))
{
}

AppError AppError::appleScriptFailed(qint64 code, QString message)
{
    return {Kind::appleScriptFailed, ScriptFailure{code, std::move(message)}};
}

AppError AppError::insufficientDiskSpace(qint64 needed, qint64 available)
{
    return {Kind::insufficientDiskSpace, DiskSpace{needed, available}};
}

AppError AppError::appUpdateRequired(QString requiredVersion)
{
    return {Kind::appUpdateRequired, std::move(requiredVersion)};
}

std::optional<AppError::ScriptFailure> AppError::scriptFailure() const
{
    return payloadAs<ScriptFailure>();
}

std::optional<AppError::DiskSpace> AppError::diskSpace() const
{
    return payloadAs<DiskSpace>();
}

std::optional<QString> AppError::requiredVersion() const
{
    return payloadAs<QString>();
}

} // namespace qv
