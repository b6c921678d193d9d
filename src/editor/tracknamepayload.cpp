#include "editor/tracknamepayload.h"

#include <QMimeData>
#include <QStringDecoder>

#include <optional>

namespace qv {

namespace {

const QString kGroupMoveType = QStringLiteral("application/x-quaverlay-stem-groups");

// Plain text with no charset or UTF-8 (how Qt and the desktop offer it).
bool isUtf8PlainText(const QString &format)
{
    const QStringList parts = format.split(u';');
    if (parts.first().trimmed().compare(u"text/plain", Qt::CaseInsensitive) != 0) {
        return false;
    }
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString parameter = parts[i].trimmed();
        if (parameter.startsWith(u"charset=", Qt::CaseInsensitive)
            && parameter.sliced(8).compare(u"utf-8", Qt::CaseInsensitive) != 0) {
            return false;
        }
    }
    return true;
}

std::optional<QString> strictUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

} // namespace

std::unique_ptr<QMimeData> TrackNamePayload::encode(const QStringList &names)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(names.join(u'\n'));
    return data;
}

QStringList TrackNamePayload::decode(const QMimeData &data)
{
    const QStringList formats = data.formats();
    for (const QString &format : formats) {
        if (isUtf8PlainText(format)) {
            const std::optional<QString> text = strictUtf8(data.data(format));
            return text ? namesFromText(*text) : QStringList();
        }
    }
    return {};
}

QStringList TrackNamePayload::namesFromText(const QString &text)
{
    return text.split(u'\n', Qt::SkipEmptyParts);
}

std::unique_ptr<QMimeData> TrackNamePayload::encodeGroupMove(const QList<QUuid> &groupIds)
{
    QStringList ids;
    for (const QUuid &id : groupIds) {
        ids.append(id.toString(QUuid::WithoutBraces));
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(kGroupMoveType, ids.join(u'\n').toLatin1());
    return data;
}

QList<QUuid> TrackNamePayload::decodeGroupMove(const QMimeData &data)
{
    QList<QUuid> ids;
    for (const QByteArray &line : data.data(kGroupMoveType).split('\n')) {
        const QUuid id = QUuid::fromString(QLatin1StringView(line));
        if (id.isNull()) {
            return {};
        }
        ids.append(id);
    }
    return ids;
}

} // namespace qv
