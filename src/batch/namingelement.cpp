#include "batch/namingelement.h"

#include "model/jsonreader.h"

namespace qv {

const QString NamingElement::stemId = QStringLiteral("stem");
const QString NamingElement::stemIndexId = QStringLiteral("stemIndex");
const QString NamingElement::dateId = QStringLiteral("date");
const QString NamingElement::versionId = QStringLiteral("version");

QJsonObject NamingElement::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("label"), label},
        {QStringLiteral("isEnabled"), isEnabled},
        {QStringLiteral("token"), token},
    };
}

std::optional<NamingElement> NamingElement::fromJson(const QJsonValue &value)
{
    JsonReader reader(value);
    NamingElement element;
    element.id = reader.field("id", json::readString);
    element.label = reader.field("label", json::readString);
    element.isEnabled = reader.field("isEnabled", json::readBool);
    element.token = reader.field("token", json::readString);
    return reader.result(element);
}

} // namespace qv
