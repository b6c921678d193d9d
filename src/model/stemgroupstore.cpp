#include "model/stemgroupstore.h"

#include "model/jsonreader.h"
#include "model/regularfile.h"
#include "platform/clock.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <unistd.h>

namespace qv {

namespace {

// Replaces the file only once every byte is on disk. Unbuffered, so that a
// short write (disk full, file size limit) is seen here: a buffered QSaveFile
// would drop the rest and commit a truncated file.
void writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return;
    }
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0) {
            return;
        }
        written += step;
    }
    if (::fsync(file.handle()) == 0) {
        file.commit();
    }
}

} // namespace

QJsonObject StemGroupStore::Contents::toJson() const
{
    return {
        {QStringLiteral("stemGroups"), json::writeList(stemGroups)},
        {QStringLiteral("importedTracks"), json::writeList(importedTracks)},
    };
}

std::optional<StemGroupStore::Contents> StemGroupStore::Contents::fromJson(const QJsonValue &value)
{
    JsonReader reader(value);
    Contents contents;
    contents.stemGroups = reader.field("stemGroups", json::readList<StemGroup>);
    contents.importedTracks = reader.field("importedTracks", json::readList<ImportedTrack>);
    return reader.result(std::move(contents));
}

StemGroupStore::StemGroupStore(QString folderPath, const Clock *clock)
    : m_folderPath(std::move(folderPath))
    , m_clock(clock)
{
}

QString StemGroupStore::filePath() const
{
    if (m_folderPath.isEmpty()) {
        return {};
    }
    QDir().mkpath(m_folderPath);
    return QDir(m_folderPath).filePath(QStringLiteral("stemgroups.json"));
}

std::optional<StemGroupStore::Contents> StemGroupStore::read()
{
    const QString path = filePath();
    if (path.isEmpty()) {
        return std::nullopt;
    }
    std::optional<Contents> contents;
    if (const std::optional<QByteArray> bytes = readRegularFile(path)) {
        const QJsonDocument document = QJsonDocument::fromJson(*bytes);
        if (document.isObject()) {
            contents = Contents::fromJson(document.object());
        }
    }
    const QFileInfo entry(path);
    m_unreadableFileInTheWay = !contents && (entry.exists() || entry.isSymLink());
    return contents;
}

void StemGroupStore::write(const Contents &contents)
{
    const QString path = filePath();
    if (path.isEmpty() || !setAsideUnreadableFile(path)) {
        return;
    }
    writeWhole(path, QJsonDocument(contents.toJson()).toJson(QJsonDocument::Compact));
}

bool StemGroupStore::setAsideUnreadableFile(const QString &path)
{
    if (!m_unreadableFileInTheWay) {
        return true;
    }
    const QDateTime now = m_clock ? m_clock->wallNow() : QDateTime::currentDateTimeUtc();
    const QString asidePath =
        path + QStringLiteral(".unreadable-") + now.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // QDir::rename never replaces an existing entry, so no earlier copy is lost.
    if (QFileInfo(path).exists() && !QDir().rename(path, asidePath)) {
        return false;
    }
    m_unreadableFileInTheWay = false;
    return true;
}

} // namespace qv
