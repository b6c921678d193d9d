#include "editor/tracknamepayload.h"

#include <QMimeData>
#include <QStringDecoder>
#include <QUrl>

#include <optional>

namespace qv {

namespace {

const QString kGroupMoveType = QStringLiteral("application/x-quaverlay-stem-groups");
const QString kNamesType = QStringLiteral("application/x-quaverlay-track-names");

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
    // A leading U+FEFF is part of the first name, as it was when dragged.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

// The editor's own list: one name a line, each percent-encoded as the URL
// rules do it, so line feeds and every other character travel as written.
// Only that exact form is taken.
QStringList exactNames(const QByteArray &bytes)
{
    QStringList names;
    for (const QByteArray &line : bytes.split('\n')) {
        const std::optional<QString> name = strictUtf8(QByteArray::fromPercentEncoding(line));
        if (!name || QUrl::toPercentEncoding(*name) != line) {
            return {};
        }
        if (!name->isEmpty()) {
            names.append(*name);
        }
    }
    return names;
}

} // namespace

std::unique_ptr<QMimeData> TrackNamePayload::encode(const QStringList &names)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(names.join(u'\n'));
    QByteArrayList lines;
    for (const QString &name : names) {
        lines.append(QUrl::toPercentEncoding(name));
    }
    data->setData(kNamesType, lines.join('\n'));
    return data;
}

QStringList TrackNamePayload::decode(const QMimeData &data)
{
    if (data.hasFormat(kNamesType)) {
        return exactNames(data.data(kNamesType));
    }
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
        // The parser forgives braces and trailing characters; a move takes
        // nothing but the form encodeGroupMove writes.
        if (id.isNull() || id.toString(QUuid::WithoutBraces).toLatin1() != line) {
            return {};
        }
        ids.append(id);
    }
    return ids;
}

} // namespace qv
