#include "model/bouncejob.h"

#include "model/jsonreader.h"

namespace qv {

BounceJob BounceJob::forGroup(StemGroup group)
{
    BounceJob job;
    job.id = QUuid::createUuid();
    job.stemGroup = std::move(group);
    return job;
}

std::optional<double> BounceJob::duration() const
{
    if (!startedAt || !completedAt) {
        return std::nullopt;
    }
    return static_cast<double>(startedAt->msecsTo(*completedAt)) / 1000.0;
}

QJsonObject BounceJob::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), json::writeUuid(id)},
        {QStringLiteral("stemGroup"), stemGroup.toJson()},
        {QStringLiteral("status"), status.toJson()},
    };
    json::insertIfPresent(object, QStringLiteral("outputURL"), outputURL, json::writeUrl);
    json::insertIfPresent(object, QStringLiteral("resolvedFileName"), resolvedFileName);
    json::insertIfPresent(object, QStringLiteral("startedAt"), startedAt, json::writePreciseDate);
    json::insertIfPresent(object, QStringLiteral("completedAt"), completedAt, json::writePreciseDate);
    return object;
}

std::optional<BounceJob> BounceJob::fromJson(const QJsonValue &value)
{
    JsonReader reader(value);
    BounceJob job;
    job.id = reader.field("id", json::readUuid);
    job.stemGroup = reader.field("stemGroup", StemGroup::fromJson);
    job.status = reader.field("status", BounceJobStatus::fromJson);
    job.outputURL = reader.optionalField("outputURL", json::readFileUrl);
    job.resolvedFileName = reader.optionalField("resolvedFileName", json::readString);
    job.startedAt = reader.optionalField("startedAt", json::readPreciseDate);
    job.completedAt = reader.optionalField("completedAt", json::readPreciseDate);
    return reader.result(std::move(job));
}

} // namespace qv
