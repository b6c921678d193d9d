#include "model/importedtrack.h"

#include "model/jsonreader.h"
#include "model/rawvalue.h"

namespace qv {

QString rawValue(TrackType value)
{
    switch (value) {
    case TrackType::audio:
        return QStringLiteral("audio");
    case TrackType::softwareInstrument:
        return QStringLiteral("softwareInstrument");
    case TrackType::externalInstrument:
        return QStringLiteral("externalInstrument");
    }
    Q_UNREACHABLE();
}

std::optional<TrackType> trackTypeFromRawValue(QStringView raw)
{
    return caseWithRawValue(std::array{TrackType::audio, TrackType::softwareInstrument, TrackType::externalInstrument},
                            raw);
}

QJsonObject ImportedTrack::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), json::writeUuid(id)},
        {QStringLiteral("name"), name},
        {QStringLiteral("type"), rawValue(type)},
        {QStringLiteral("hasNoOutput"), hasNoOutput},
        {QStringLiteral("requiresRealTimeBounce"), requiresRealTimeBounce},
        {QStringLiteral("hasAlternatives"), hasAlternatives},
        {QStringLiteral("logicIndex"), logicIndex},
        {QStringLiteral("isMuted"), isMuted},
    };
    json::insertIfPresent(object, QStringLiteral("stackParent"), stackParent);
    return object;
}

std::optional<ImportedTrack> ImportedTrack::fromJson(const QJsonValue &value)
{
    JsonReader reader(value);
    ImportedTrack track;
    track.id = reader.field("id", json::readUuid);
    track.name = reader.field("name", json::readString);
    track.type = reader.field("type", json::readEnum<trackTypeFromRawValue>);
    track.stackParent = reader.optionalField("stackParent", json::readString);
    track.hasNoOutput = reader.field("hasNoOutput", json::readBool);
    track.requiresRealTimeBounce = reader.field("requiresRealTimeBounce", json::readBool);
    track.hasAlternatives = reader.field("hasAlternatives", json::readBool);
    track.logicIndex = reader.field("logicIndex", json::readInteger);
    track.isMuted = reader.field("isMuted", json::readBool);
    return reader.result(std::move(track));
}

} // namespace qv
