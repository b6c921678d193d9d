#include "model/stemgroup.h"

#include "model/jsonreader.h"

namespace qv {

StemGroup StemGroup::withName(const QString &name, qint64 order)
{
    StemGroup group;
    group.id = QUuid::createUuid();
    group.name = name;
    group.order = order;
    return group;
}

QJsonObject StemGroup::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), json::writeUuid(id)},
        {QStringLiteral("name"), name},
        {QStringLiteral("trackNames"), json::writeStringList(trackNames)},
        {QStringLiteral("requiresRealTimeBounce"), requiresRealTimeBounce},
        {QStringLiteral("order"), order},
    };
    json::insertIfPresent(object, QStringLiteral("exportSettings"), exportSettings, &ExportSettings::toJson);
    json::insertIfPresent(object, QStringLiteral("fileNameTemplate"), fileNameTemplate);
    json::insertIfPresent(object, QStringLiteral("notes"), notes);
    return object;
}

std::optional<StemGroup> StemGroup::fromJson(const QJsonValue &value)
{
    JsonReader reader(value);
    StemGroup group;
    group.id = reader.field("id", json::readUuid);
    group.name = reader.field("name", json::readString);
    group.trackNames = reader.field("trackNames", json::readStringList);
    group.exportSettings = reader.optionalField("exportSettings", ExportSettings::fromJson);
    group.fileNameTemplate = reader.optionalField("fileNameTemplate", json::readString);
    group.requiresRealTimeBounce = reader.field("requiresRealTimeBounce", json::readBool);
    group.notes = reader.optionalField("notes", json::readString);
    group.order = reader.field("order", json::readInteger);
    return reader.result(std::move(group));
}

} // namespace qv
