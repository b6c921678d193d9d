#include "pipeline/preflighterror.h"

namespace qv {

PreFlightError::PreFlightError(Kind kind)
    : m_kind(kind)
{
}

PreFlightError::PreFlightError(Kind kind, Payload payload)
    : m_kind(kind)
    , m_payload(std::move(payload))
{
}

PreFlightError PreFlightError::insufficientDiskSpace(qint64 needed, qint64 available)
{
    return {Kind::insufficientDiskSpace, DiskSpace{needed, available}};
}

PreFlightError PreFlightError::appUpdateRequired(QString requiredVersion)
{
    return {Kind::appUpdateRequired, std::move(requiredVersion)};
}

std::optional<PreFlightError::DiskSpace> PreFlightError::diskSpace() const
{
    if (const DiskSpace *space = std::get_if<DiskSpace>(&m_payload)) {
        return *space;
    }
    return std::nullopt;
}

std::optional<QString> PreFlightError::requiredVersion() const
{
    if (const QString *version = std::get_if<QString>(&m_payload)) {
        return *version;
    }
    return std::nullopt;
}

QString PreFlightError::description() const
{
    switch (m_kind) {
    case Kind::insufficientDiskSpace: {
        const DiskSpace space = diskSpace().value_or(DiskSpace{});
        return QStringLiteral("insufficientDiskSpace(needed: %1, available: %2)")
            .arg(QString::number(space.needed), QString::number(space.available));
    }
    case Kind::appUpdateRequired:
        return QStringLiteral("appUpdateRequired(requiredVersion: \"%1\")").arg(requiredVersion().value_or(QString()));
    case Kind::logicNotRunning: return QStringLiteral("logicNotRunning");
    case Kind::noProjectOpen: return QStringLiteral("noProjectOpen");
    case Kind::accessibilityNotGranted: return QStringLiteral("accessibilityNotGranted");
    case Kind::axWindowNotFound: return QStringLiteral("axWindowNotFound");
    case Kind::outputFolderNotWritable: return QStringLiteral("outputFolderNotWritable");
    case Kind::appleScriptProbeFailed: return QStringLiteral("appleScriptProbeFailed");
    case Kind::systemEventsNotAuthorized: return QStringLiteral("systemEventsNotAuthorized");
    case Kind::systemEventsAccessibilityNotGranted: return QStringLiteral("systemEventsAccessibilityNotGranted");
    case Kind::dialogTimeout: return QStringLiteral("dialogTimeout");
    }
    return {};
}

} // namespace qv
