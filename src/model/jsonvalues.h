#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <optional>

// The JSON forms of the model's field types. Each read gives nothing when the
// value is not of exactly that form; there are no defaults and no coercions.
namespace qv::json {

std::optional<QString> readString(const QJsonValue &value);
std::optional<bool> readBool(const QJsonValue &value);
// A whole number that fits 64 bits.
std::optional<qint64> readInteger(const QJsonValue &value);
// 36 characters: hexadecimal digits in groups of 8-4-4-4-12, either case.
std::optional<QUuid> readUuid(const QJsonValue &value);
// A non-empty URL text that parses strictly: an absolute file URL of this machine.
std::optional<QUrl> readFileUrl(const QJsonValue &value);
std::optional<QStringList> readStringList(const QJsonValue &value);
std::optional<QMap<QString, QString>> readStringMap(const QJsonValue &value);
// ISO 8601 internet date-time with a zone designator and whole seconds, the
// form of template files.
std::optional<QDateTime> readDate(const QJsonValue &value);
// The same, with optional fractional seconds.
std::optional<QDateTime> readPreciseDate(const QJsonValue &value);

template <auto fromRawValue>
auto readEnum(const QJsonValue &value) -> decltype(fromRawValue(QStringView()))
{
    if (!value.isString()) {
        return std::nullopt;
    }
    return fromRawValue(value.toString());
}

// An array whose every element reads as T.
template <typename T>
std::optional<QList<T>> readList(const QJsonValue &value)
{
    if (!value.isArray()) {
        return std::nullopt;
    }
    QList<T> result;
    const QJsonArray array = value.toArray();
    result.reserve(array.size());
    for (const QJsonValue &element : array) {
        std::optional<T> item = T::fromJson(element);
        if (!item) {
            return std::nullopt;
        }
        result.append(std::move(*item));
    }
    return result;
}

// Upper-case hexadecimal with hyphens, no braces.
QString writeUuid(const QUuid &uuid);
QString writeUrl(const QUrl &url);
QJsonArray writeStringList(const QStringList &list);
QJsonObject writeStringMap(const QMap<QString, QString> &map);
// In UTC, "2025-03-01T14:05:09Z".
QString writeDate(const QDateTime &date);
// In UTC with milliseconds, "2025-03-01T14:05:09.250Z".
QString writePreciseDate(const QDateTime &date);

// Leaves the key out when the value is absent.
template <typename T, typename Write = std::identity>
void insertIfPresent(QJsonObject &object, const QString &key, const std::optional<T> &value, Write write = {})
{
    if (value) {
        object.insert(key, QJsonValue(std::invoke(write, *value)));
    }
}

template <typename T>
QJsonArray writeList(const QList<T> &list)
{
    QJsonArray array;
    for (const T &item : list) {
        array.append(item.toJson());
    }
    return array;
}

} // namespace qv::json
