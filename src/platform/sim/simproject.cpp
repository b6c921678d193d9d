#include "platform/sim/simproject.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace qv {

namespace {

const QStringList kKinds = {QStringLiteral("audio"),   QStringLiteral("softwareInstrument"),
                            QStringLiteral("externalInstrument"), QStringLiteral("drummer"),
                            QStringLiteral("aux"),     QStringLiteral("stack")};
const QStringList kBounceFormats = {QStringLiteral("wav"), QStringLiteral("aiff"), QStringLiteral("caf")};

bool fail(QString *error, const QString &reason)
{
    if (error) {
        *error = reason;
    }
    return false;
}

// A required text that is not empty.
bool readName(const QJsonObject &object, const QString &key, QString &out, const QString &where, QString *error)
{
    const QJsonValue value = object.value(key);
    if (!value.isString() || value.toString().isEmpty()) {
        return fail(error, QStringLiteral("%1: \"%2\" must be a non-empty text").arg(where, key));
    }
    out = value.toString();
    return true;
}

bool readFlag(const QJsonObject &object, const QString &key, bool &out, const QString &where, QString *error)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined()) {
        return true;
    }
    if (!value.isBool()) {
        return fail(error, QStringLiteral("%1: \"%2\" must be true or false").arg(where, key));
    }
    out = value.toBool();
    return true;
}

bool readTrack(const QJsonValue &value, SimTrack &track, const QString &where, QString *error)
{
    if (!value.isObject()) {
        return fail(error, where + QStringLiteral(": must be an object"));
    }
    const QJsonObject object = value.toObject();
    if (!readName(object, QStringLiteral("name"), track.name, where, error)
        || !readFlag(object, QStringLiteral("muted"), track.muted, where, error)
        || !readFlag(object, QStringLiteral("on"), track.on, where, error)) {
        return false;
    }
    const QJsonValue kind = object.value(QStringLiteral("kind"));
    if (!kind.isUndefined()) {
        if (!kKinds.contains(kind.toString())) {
            return fail(error, QStringLiteral("%1: \"kind\" must be one of %2").arg(where, kKinds.join(QStringLiteral(", "))));
        }
        track.kind = kind.toString();
    }
    const QJsonValue alternatives = object.value(QStringLiteral("alternatives"));
    if (!alternatives.isUndefined()) {
        if (!alternatives.isArray()) {
            return fail(error, where + QStringLiteral(": \"alternatives\" must be a list of texts"));
        }
        for (const QJsonValue &alternative : alternatives.toArray()) {
            if (!alternative.isString()) {
                return fail(error, where + QStringLiteral(": \"alternatives\" must be a list of texts"));
            }
            track.alternatives.append(alternative.toString());
        }
    }
    const QJsonValue stackParent = object.value(QStringLiteral("stackParent"));
    if (!stackParent.isUndefined() && !stackParent.isNull()
        && !readName(object, QStringLiteral("stackParent"), track.stackParent, where, error)) {
        return false;
    }
    const QJsonValue tone = object.value(QStringLiteral("toneHz"));
    if (!tone.isDouble() || !(tone.toDouble() > 0)) {
        return fail(error, where + QStringLiteral(": \"toneHz\" must be a positive number"));
    }
    track.toneHz = tone.toDouble();
    return true;
}

} // namespace

QString SimProject::packagePath() const
{
    return QDir(folder).filePath(name + QStringLiteral(".logicx"));
}

std::optional<SimProject> SimProject::fromJson(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        fail(error, QStringLiteral("not a JSON object: %1").arg(parseError.errorString()));
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    SimProject project;
    const QString where = QStringLiteral("project");
    if (!readName(object, QStringLiteral("name"), project.name, where, error)
        || !readName(object, QStringLiteral("folder"), project.folder, where, error)
        || !readName(object, QStringLiteral("logicVersion"), project.logicVersion, where, error)) {
        return std::nullopt;
    }
    const QJsonValue format = object.value(QStringLiteral("bounceFormat"));
    if (!format.isUndefined()) {
        if (!kBounceFormats.contains(format.toString())) {
            fail(error, QStringLiteral("project: \"bounceFormat\" must be one of %1").arg(kBounceFormats.join(QStringLiteral(", "))));
            return std::nullopt;
        }
        project.bounceFormat = format.toString();
    }
    if (project.name.contains(QLatin1Char('/'))) {
        fail(error, QStringLiteral("project: \"name\" must not contain \"/\""));
        return std::nullopt;
    }
    if (project.folder.startsWith(QStringLiteral("~/"))) {
        project.folder = QDir::home().filePath(project.folder.mid(2));
    }
    if (!QDir::isAbsolutePath(project.folder)) {
        fail(error, QStringLiteral("project: \"folder\" must be an absolute path or start with \"~/\""));
        return std::nullopt;
    }
    project.folder = QDir::cleanPath(project.folder);
    const QJsonValue tracks = object.value(QStringLiteral("tracks"));
    if (!tracks.isArray()) {
        fail(error, QStringLiteral("project: \"tracks\" must be a list"));
        return std::nullopt;
    }
    QSet<QString> names;
    for (const QJsonValue &value : tracks.toArray()) {
        SimTrack track;
        if (!readTrack(value, track, QStringLiteral("track %1").arg(project.tracks.size() + 1), error)) {
            return std::nullopt;
        }
        names.insert(track.name);
        project.tracks.push_back(std::move(track));
    }
    for (std::size_t index = 0; index < project.tracks.size(); ++index) {
        const QString &parent = project.tracks[index].stackParent;
        if (!parent.isEmpty() && !names.contains(parent)) {
            fail(error, QStringLiteral("track %1: no track named \"%2\" for \"stackParent\"").arg(index + 1).arg(parent));
            return std::nullopt;
        }
    }
    return project;
}

std::optional<SimProject> SimProject::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return fromJson(file.readAll(), error);
}

SimProject SimProject::demo()
{
    QString error;
    auto project = load(QStringLiteral(":/sim/demo-project.json"), &error);
    if (!project) {
        qFatal("demo project: %s", qPrintable(error));
    }
    return std::move(*project);
}

} // namespace qv
