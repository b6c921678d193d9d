#include "pipeline/compatibilitymatrix.h"

#include "pipeline/versioncomparison.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qv {

namespace {

// Reads typed values out of JSON objects, keeping the first failure with its
// path. After a failure every read returns an empty value, so the caller can
// build the whole model and check once at the end.
class JsonReader {
public:
    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    void fail(const QString &path, const QString &reason)
    {
        if (!failed()) {
            m_error = path + QStringLiteral(": ") + reason;
        }
    }

    QJsonValue required(const QJsonObject &object, const QString &key, const QString &path)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull()) {
            fail(path, QStringLiteral("missing"));
        }
        return value;
    }

    // True when the value has the type; otherwise records the failure.
    bool is(const QJsonValue &value, QJsonValue::Type type, const QString &path)
    {
        if (!failed() && value.type() != type) {
            fail(path, QStringLiteral("not ") + typeName(type));
        }
        return !failed();
    }

    QString string(const QJsonValue &value, const QString &path)
    {
        return is(value, QJsonValue::String, path) ? value.toString() : QString();
    }

    QString string(const QJsonObject &object, const QString &key, const QString &path)
    {
        return string(required(object, key, path), path);
    }

    std::optional<QString> optionalString(const QJsonObject &object, const QString &key, const QString &path)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull() || !is(value, QJsonValue::String, path)) {
            return std::nullopt;
        }
        return value.toString();
    }

    // JSON has one number type: an integer literal reads as a double too.
    double number(const QJsonObject &object, const QString &key, const QString &path)
    {
        const QJsonValue value = required(object, key, path);
        return is(value, QJsonValue::Double, path) ? value.toDouble() : 0.0;
    }

    QJsonObject object(const QJsonValue &value, const QString &path)
    {
        return is(value, QJsonValue::Object, path) ? value.toObject() : QJsonObject();
    }

    QJsonObject object(const QJsonObject &parent, const QString &key, const QString &path)
    {
        return object(required(parent, key, path), path);
    }

    QJsonArray array(const QJsonValue &value, const QString &path)
    {
        return is(value, QJsonValue::Array, path) ? value.toArray() : QJsonArray();
    }

    QJsonArray array(const QJsonObject &parent, const QString &key, const QString &path)
    {
        return array(required(parent, key, path), path);
    }

    QStringList strings(const QJsonValue &value, const QString &path)
    {
        QStringList result;
        const QJsonArray items = array(value, path);
        for (qsizetype i = 0; i < items.size(); ++i) {
            result.append(string(items.at(i), indexed(path, i)));
        }
        return result;
    }

    QStringList strings(const QJsonObject &parent, const QString &key, const QString &path)
    {
        return strings(required(parent, key, path), path);
    }

    static QString member(const QString &path, const QString &key)
    {
        return path.isEmpty() ? key : path + u'.' + key;
    }

    static QString indexed(const QString &path, qsizetype index)
    {
        return path + u'[' + QString::number(index) + u']';
    }

private:
    static QString typeName(QJsonValue::Type type)
    {
        switch (type) {
        case QJsonValue::String: return QStringLiteral("a string");
        case QJsonValue::Double: return QStringLiteral("a number");
        case QJsonValue::Object: return QStringLiteral("an object");
        case QJsonValue::Array: return QStringLiteral("an array");
        default: return QStringLiteral("of the expected type");
        }
    }

    QString m_error;
};

VersionRange readRange(JsonReader &reader, const QJsonObject &parent, const QString &key, const QString &path)
{
    const QString at = JsonReader::member(path, key);
    const QJsonObject object = reader.object(parent, key, at);
    return {reader.string(object, QStringLiteral("min"), JsonReader::member(at, QStringLiteral("min"))),
            reader.string(object, QStringLiteral("max"), JsonReader::member(at, QStringLiteral("max")))};
}

AppleScriptConfig readAppleScript(JsonReader &reader, const QJsonObject &object, const QString &path)
{
    const auto at = [&](const char *key) { return JsonReader::member(path, QString::fromLatin1(key)); };
    AppleScriptConfig config;
    config.trackListKeyPath = reader.string(object, QStringLiteral("trackListKeyPath"), at("trackListKeyPath"));
    config.soloProperty = reader.string(object, QStringLiteral("soloProperty"), at("soloProperty"));
    config.muteProperty = reader.string(object, QStringLiteral("muteProperty"), at("muteProperty"));
    config.bounceMenuPath = reader.strings(object, QStringLiteral("bounceMenuPath"), at("bounceMenuPath"));
    config.dryRunProbe = reader.string(object, QStringLiteral("dryRunProbe"), at("dryRunProbe"));
    return config;
}

AccessibilityUIConfig readAccessibilityUI(JsonReader &reader, const QJsonObject &object, const QString &path)
{
    const auto at = [&](const char *key) { return JsonReader::member(path, QString::fromLatin1(key)); };
    AccessibilityUIConfig config;
    config.bounceDialogTitle = reader.string(object, QStringLiteral("bounceDialogTitle"), at("bounceDialogTitle"));

    const QString confirmPath = at("confirmButtonLabels");
    const QJsonObject confirm = reader.object(object, QStringLiteral("confirmButtonLabels"), confirmPath);
    for (auto it = confirm.begin(); it != confirm.end(); ++it) {
        config.confirmButtonLabels.insert(it.key(), reader.strings(it.value(), JsonReader::member(confirmPath, it.key())));
    }
    const QString cancelPath = at("cancelButtonLabels");
    const QJsonObject cancel = reader.object(object, QStringLiteral("cancelButtonLabels"), cancelPath);
    for (auto it = cancel.begin(); it != cancel.end(); ++it) {
        config.cancelButtonLabels.insert(it.key(), reader.string(it.value(), JsonReader::member(cancelPath, it.key())));
    }

    config.dialogDetectionTimeout =
        reader.number(object, QStringLiteral("dialogDetectionTimeout"), at("dialogDetectionTimeout"));
    config.fieldOrder = reader.strings(object, QStringLiteral("fieldOrder"), at("fieldOrder"));
    return config;
}

TimingConfig readTimings(JsonReader &reader, const QJsonObject &object, const QString &path)
{
    const auto read = [&](const char *key) {
        return reader.number(object, QString::fromLatin1(key), JsonReader::member(path, QString::fromLatin1(key)));
    };
    TimingConfig timings;
    timings.postSoloDelay = read("postSoloDelay");
    timings.preBounceDelay = read("preBounceDelay");
    timings.dialogAppearTimeout = read("dialogAppearTimeout");
    timings.postBounceUnsolo = read("postBounceUnsolo");
    return timings;
}

AutomationConfig readAutomation(JsonReader &reader, const QJsonObject &parent, const QString &path)
{
    const QString at = JsonReader::member(path, QStringLiteral("automation"));
    const QJsonObject object = reader.object(parent, QStringLiteral("automation"), at);
    const auto part = [&](const char *key) {
        const QString partPath = JsonReader::member(at, QString::fromLatin1(key));
        return std::make_pair(reader.object(object, QString::fromLatin1(key), partPath), partPath);
    };
    AutomationConfig config;
    const auto [script, scriptPath] = part("appleScript");
    config.appleScript = readAppleScript(reader, script, scriptPath);
    const auto [ui, uiPath] = part("accessibilityUI");
    config.accessibilityUI = readAccessibilityUI(reader, ui, uiPath);
    const auto [timings, timingsPath] = part("timings");
    config.timings = readTimings(reader, timings, timingsPath);
    return config;
}

KnownIssue readKnownIssue(JsonReader &reader, const QJsonValue &value, const QString &path)
{
    const QJsonObject object = reader.object(value, path);
    KnownIssue issue;
    issue.code = reader.optionalString(object, QStringLiteral("code"), JsonReader::member(path, QStringLiteral("code")));
    issue.description =
        reader.string(object, QStringLiteral("description"), JsonReader::member(path, QStringLiteral("description")));
    issue.workaround =
        reader.optionalString(object, QStringLiteral("workaround"), JsonReader::member(path, QStringLiteral("workaround")));
    return issue;
}

MatrixEntry readEntry(JsonReader &reader, const QJsonValue &value, const QString &path)
{
    const QJsonObject object = reader.object(value, path);
    MatrixEntry entry;
    entry.id = reader.string(object, QStringLiteral("id"), JsonReader::member(path, QStringLiteral("id")));
    entry.logicVersionRange = readRange(reader, object, QStringLiteral("logicVersionRange"), path);
    entry.macosVersionRange = readRange(reader, object, QStringLiteral("macosVersionRange"), path);
    entry.appMinVersion = reader.optionalString(object, QStringLiteral("appMinVersion"),
                                                JsonReader::member(path, QStringLiteral("appMinVersion")));
    entry.automation = readAutomation(reader, object, path);
    const QString issuesPath = JsonReader::member(path, QStringLiteral("knownIssues"));
    const QJsonArray issues = reader.array(object, QStringLiteral("knownIssues"), issuesPath);
    for (qsizetype i = 0; i < issues.size(); ++i) {
        entry.knownIssues.append(readKnownIssue(reader, issues.at(i), JsonReader::indexed(issuesPath, i)));
    }
    return entry;
}

bool holds(const VersionRange &range, const QString &version)
{
    return compareVersions(version, range.min) >= 0 && compareVersions(version, range.max) <= 0;
}

} // namespace

MatrixDecodeResult CompatibilityMatrix::decode(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return {std::nullopt, QStringLiteral("invalid JSON: ") + parseError.errorString()};
    }
    if (!document.isObject()) {
        return {std::nullopt, QStringLiteral("document: not an object")};
    }
    const QJsonObject root = document.object();
    JsonReader reader;
    CompatibilityMatrix matrix;
    matrix.schemaVersion = reader.string(root, QStringLiteral("schemaVersion"), QStringLiteral("schemaVersion"));
    matrix.generated = reader.string(root, QStringLiteral("generated"), QStringLiteral("generated"));
    const QJsonArray entries = reader.array(root, QStringLiteral("entries"), QStringLiteral("entries"));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        matrix.entries.append(readEntry(reader, entries.at(i), JsonReader::indexed(QStringLiteral("entries"), i)));
    }
    const QJsonValue fallback = root.value(QStringLiteral("fallback"));
    if (!fallback.isUndefined() && !fallback.isNull()) {
        matrix.fallback = readEntry(reader, fallback, QStringLiteral("fallback"));
    }
    if (reader.failed()) {
        return {std::nullopt, reader.error()};
    }
    return {std::move(matrix), QString()};
}

MatrixEntry CompatibilityMatrix::entryFor(const QString &logicVersion, const QString &macosVersion) const
{
    if (compareVersions(schemaVersion, supportedSchemaVersion()) <= 0) {
        for (const MatrixEntry &entry : entries) {
            if (holds(entry.logicVersionRange, logicVersion) && holds(entry.macosVersionRange, macosVersion)) {
                return entry;
            }
        }
    }
    return fallback.value_or(builtInFallbackEntry());
}

} // namespace qv
