#include "pipeline/errorreport.h"

#include <QJsonArray>

namespace qv {

QJsonObject ErrorReport::toJson() const
{
    QJsonObject tagObject;
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        tagObject.insert(it.key(), it.value());
    }
    const QJsonObject exception{{QStringLiteral("type"), errorType}, {QStringLiteral("value"), errorValue}};
    return {
        {QStringLiteral("event_id"), eventId},
        {QStringLiteral("timestamp"), timestamp.toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("platform"), QStringLiteral("native")},
        {QStringLiteral("level"), QStringLiteral("error")},
        {QStringLiteral("environment"), environment},
        {QStringLiteral("exception"), QJsonObject{{QStringLiteral("values"), QJsonArray{exception}}}},
        {QStringLiteral("tags"), tagObject},
    };
}

} // namespace qv
