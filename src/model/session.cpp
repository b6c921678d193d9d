#include "model/session.h"

#include "model/jsonreader.h"

#include <QDir>

namespace qv {

Session Session::makeDefault(const QDateTime &now)
{
    Session session;
    session.id = QUuid::createUuid();
    session.name = QStringLiteral("Untitled Session");
    session.outputFolder = QUrl::fromLocalFile(QDir::homePath() + QStringLiteral("/Music/Stems"));
    session.exportSettings = {AudioFormat::wav, BitDepth::twentyFour, SampleRate::sr48000, BounceMode::offline, false,
                              false};
    session.fileNameTemplate = kDefaultFileNameTemplate.toString();
    session.createdAt = now;
    session.modifiedAt = now;
    session.templateSchemaVersion = 1;
    return session;
}

QJsonObject Session::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), json::writeUuid(id)},
        {QStringLiteral("name"), name},
        {QStringLiteral("stemGroups"), json::writeList(stemGroups)},
        {QStringLiteral("outputFolder"), json::writeUrl(outputFolder)},
        {QStringLiteral("exportSettings"), exportSettings.toJson()},
        {QStringLiteral("fileNameTemplate"), fileNameTemplate},
        {QStringLiteral("artistName"), artistName},
        {QStringLiteral("customFields"), json::writeStringMap(customFields)},
        {QStringLiteral("createdAt"), json::writeDate(createdAt)},
        {QStringLiteral("modifiedAt"), json::writeDate(modifiedAt)},
        {QStringLiteral("templateSchemaVersion"), templateSchemaVersion},
    };
    json::insertIfPresent(object, QStringLiteral("linkedLogicTemplateName"), linkedLogicTemplateName);
    return object;
}

std::optional<Session> Session::fromJson(const QJsonValue &value)
{
    JsonReader reader(value);
    Session session;
    session.id = reader.field("id", json::readUuid);
    session.name = reader.field("name", json::readString);
    session.stemGroups = reader.field("stemGroups", json::readList<StemGroup>);
    session.linkedLogicTemplateName = reader.optionalField("linkedLogicTemplateName", json::readString);
    session.outputFolder = reader.field("outputFolder", json::readFileUrl);
    session.exportSettings = reader.field("exportSettings", ExportSettings::fromJson);
    session.fileNameTemplate = reader.field("fileNameTemplate", json::readString);
    session.artistName = reader.field("artistName", json::readString);
    session.customFields = reader.field("customFields", json::readStringMap);
    session.createdAt = reader.field("createdAt", json::readDate);
    session.modifiedAt = reader.field("modifiedAt", json::readDate);
    session.templateSchemaVersion = reader.field("templateSchemaVersion", json::readInteger);
    return reader.result(std::move(session));
}

} // namespace qv
