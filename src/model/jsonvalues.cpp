#include "model/jsonvalues.h"

#include <QRegularExpression>

namespace qv::json {

namespace {

bool isUuidText(const QString &text)
{
    if (text.size() != 36) {
        return false;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (hyphenPlace ? c != u'-' : !hex) {
            return false;
        }
    }
    return true;
}

std::optional<QDateTime> readDateText(const QJsonValue &value, bool allowFraction)
{
    static const QRegularExpression wholeSeconds(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(Z|[+-]\d{2}:\d{2})$)"));
    static const QRegularExpression withFraction(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?(Z|[+-]\d{2}:\d{2})$)"));
    if (!value.isString()) {
        return std::nullopt;
    }
    const QString text = value.toString();
    if (!(allowFraction ? withFraction : wholeSeconds).match(text).hasMatch()) {
        return std::nullopt;
    }
    const QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Dates are written back in UTC with a four-digit year.
    const int utcYear = date.toUTC().date().year();
    if (!date.isValid() || utcYear < 1 || utcYear > 9999) {
        return std::nullopt;
    }
    return date;
}

} // namespace

std::optional<QString> readString(const QJsonValue &value)
{
    if (!value.isString()) {
        return std::nullopt;
    }
    return value.toString();
}

std::optional<bool> readBool(const QJsonValue &value)
{
    if (!value.isBool()) {
        return std::nullopt;
    }
    return value.toBool();
}

std::optional<qint64> readInteger(const QJsonValue &value)
{
    if (!value.isDouble()) {
        return std::nullopt;
    }
    // toInteger falls back to its default for fractions and values beyond 64
    // bits, so two different defaults tell a real value from the fallback.
    const qint64 number = value.toInteger(0);
    if (number != value.toInteger(1)) {
        return std::nullopt;
    }
    return number;
}

std::optional<QUuid> readUuid(const QJsonValue &value)
{
    if (!value.isString() || !isUuidText(value.toString())) {
        return std::nullopt;
    }
    return QUuid::fromString(value.toString());
}

std::optional<QUrl> readFileUrl(const QJsonValue &value)
{
    if (!value.isString() || value.toString().isEmpty()) {
        return std::nullopt;
    }
    const QUrl url(value.toString(), QUrl::StrictMode);
    // A relative path would resolve against the working directory, another
    // scheme or host is no place on this machine.
    const bool localHost = url.host().isEmpty() || url.host() == QStringLiteral("localhost");
    if (!url.isValid() || url.scheme() != QStringLiteral("file") || !localHost
        || !url.path().startsWith(QLatin1Char('/'))) {
        return std::nullopt;
    }
    return url;
}

std::optional<QStringList> readStringList(const QJsonValue &value)
{
    if (!value.isArray()) {
        return std::nullopt;
    }
    QStringList result;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isString()) {
            return std::nullopt;
        }
        result.append(element.toString());
    }
    return result;
}

std::optional<QMap<QString, QString>> readStringMap(const QJsonValue &value)
{
    if (!value.isObject()) {
        return std::nullopt;
    }
    QMap<QString, QString> result;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString()) {
            return std::nullopt;
        }
        result.insert(it.key(), it.value().toString());
    }
    return result;
}

std::optional<QDateTime> readDate(const QJsonValue &value)
{
    return readDateText(value, false);
}

std::optional<QDateTime> readPreciseDate(const QJsonValue &value)
{
    return readDateText(value, true);
}

QString writeUuid(const QUuid &uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

QString writeUrl(const QUrl &url)
{
    return url.toString(QUrl::FullyEncoded);
}

QJsonArray writeStringList(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

QJsonObject writeStringMap(const QMap<QString, QString> &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it) {
        object.insert(it.key(), it.value());
    }
    return object;
}

QString writeDate(const QDateTime &date)
{
    return date.toUTC().toString(Qt::ISODate);
}

QString writePreciseDate(const QDateTime &date)
{
    return date.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace qv::json
