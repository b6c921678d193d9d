#include "platform/sim/simproject.h"

#include "platform/sim/simrenderer.h"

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
    // A tone at or above half the sample rate cannot be rendered as itself.
    const double nyquist = SimRenderer::kSampleRate / 2.0;
    const QJsonValue tone = object.value(QStringLiteral("toneHz"));
    if (!tone.isDouble() || !(tone.toDouble() > 0) || !(tone.toDouble() < nyquist)) {
        return fail(error, where + QStringLiteral(": \"toneHz\" must be above 0 and below %1, half the sample rate")
                                       .arg(QString::number(nyquist)));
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
    if (parseError.error != QJsonParseError::NoError) {
        fail(error, QStringLiteral("not valid JSON: %1 at offset %2")
                        .arg(parseError.errorString(), QString::number(parseError.offset)));
        return std::nullopt;
    }
    if (!document.isObject()) {
        fail(error, QStringLiteral("not a JSON object: the file holds a list"));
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
    QSet<QString> stacks;
    for (const QJsonValue &value : tracks.toArray()) {
        SimTrack track;
        if (!readTrack(value, track, QStringLiteral("track %1").arg(project.tracks.size() + 1), error)) {
            return std::nullopt;
        }
        names.insert(track.name);
        if (track.kind == QStringLiteral("stack")) {
            stacks.insert(track.name);
        }
        project.tracks.push_back(std::move(track));
    }
    for (std::size_t index = 0; index < project.tracks.size(); ++index) {
        const SimTrack &track = project.tracks[index];
        const QString &parent = track.stackParent;
        const QString where = QStringLiteral("track %1: ").arg(index + 1);
        if (parent.isEmpty()) {
            continue;
        }
        if (parent == track.name) {
            fail(error, where + QStringLiteral("\"stackParent\" names the track itself"));
            return std::nullopt;
        }
        if (!names.contains(parent)) {
            fail(error, where + QStringLiteral("no track named \"%1\" for \"stackParent\"").arg(parent));
            return std::nullopt;
        }
        if (!stacks.contains(parent)) {
            fail(error, where + QStringLiteral("\"%1\" named by \"stackParent\" is not a stack").arg(parent));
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
