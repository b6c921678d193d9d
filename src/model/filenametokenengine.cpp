#include "model/filenametokenengine.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace qv {

namespace {

std::optional<QString> formatStemIndex(qint64 index, qint64 total)
{
    if (total < 1 || index < 1) {
        return std::nullopt;
    }
    const int width = std::max<int>(2, QString::number(total).size());
    return QStringLiteral("%1-%2").arg(index, width, 10, QLatin1Char('0')).arg(total, width, 10, QLatin1Char('0'));
}

QString sampleRateText(SampleRate rate)
{
    switch (rate) {
    case SampleRate::sr44100:
        return QStringLiteral("44.1k");
    case SampleRate::sr48000:
        return QStringLiteral("48k");
    case SampleRate::sr88200:
        return QStringLiteral("88.2k");
    case SampleRate::sr96000:
        return QStringLiteral("96k");
    }
    Q_UNREACHABLE();
}

QString bounceModeText(BounceMode mode)
{
    return mode == BounceMode::offline ? QStringLiteral("Offline") : QStringLiteral("RealTime");
}

// Local time in the Gregorian calendar; QDateTime::toString always writes ASCII digits.
QString localDate(const QDateTime &date, const QString &pattern)
{
    return date.toLocalTime().toString(pattern);
}

// The eleven standard tokens in processing order; no value means the token is
// removed together with one separator on each side.
QList<std::pair<QString, std::optional<QString>>> standardTokens(const TokenContext &context)
{
    auto valueUnlessEmpty = [](const QString &text) { return text.isEmpty() ? std::nullopt : std::optional(text); };
    return {
        {QStringLiteral("{Artist}"), valueUnlessEmpty(context.artistName)},
        {QStringLiteral("{Project}"), valueUnlessEmpty(context.projectName)},
        {QStringLiteral("{Stem}"), context.stemName},
        {QStringLiteral("{StemIndex}"), formatStemIndex(context.stemIndex, context.totalStems)},
        {QStringLiteral("{Date}"), localDate(context.bounceDate, QStringLiteral("yyyyMMdd"))},
        {QStringLiteral("{DateTime}"), localDate(context.bounceDate, QStringLiteral("yyyyMMdd_HHmmss"))},
        {QStringLiteral("{Version}"), FileNameTokenEngine::versionText(context.resolvedVersion)},
        {QStringLiteral("{Format}"), rawValue(context.format).toUpper()},
        {QStringLiteral("{SampleRate}"), sampleRateText(context.sampleRate)},
        {QStringLiteral("{BitDepth}"), rawValue(context.bitDepth) + QStringLiteral("bit")},
        {QStringLiteral("{BounceMode}"), bounceModeText(context.bounceMode)},
    };
}

// An empty token goes with one separator on each side.
const QRegularExpression &withSeparators(const QString &token)
{
    static const QHash<QString, QRegularExpression> expressions = [] {
        QHash<QString, QRegularExpression> byToken;
        for (const auto &entry : standardTokens(TokenContext())) {
            byToken.insert(entry.first,
                           QRegularExpression(QStringLiteral(R"([_\-\s]?)") + QRegularExpression::escape(entry.first)
                                                  + QStringLiteral(R"([_\-\s]?)"),
                                              QRegularExpression::UseUnicodePropertiesOption));
        }
        return byToken;
    }();
    return *expressions.constFind(token);
}

QString withCustomFields(const QString &text, const QMap<QString, QString> &fields)
{
    static const QRegularExpression customToken(QStringLiteral(R"(\{Custom:([^}]+)\})"));
    // One pass over the matches of the original text: values put in are not
    // scanned again.
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &match : customToken.globalMatch(text)) {
        result += QStringView(text).sliced(copied, match.capturedStart() - copied);
        result += fields.value(match.captured(1));
        copied = match.capturedEnd();
    }
    result += QStringView(text).sliced(copied);
    return result;
}

} // namespace

QString FileNameTokenEngine::withUnsafeCharactersReplaced(QString text)
{
    static const QRegularExpression unsafeCharacters(QStringLiteral(R"([:/\\])"));
    return text.replace(unsafeCharacters, QStringLiteral("-"));
}

QString FileNameTokenEngine::versionText(qint64 version)
{
    return QString::asprintf("%03lld", static_cast<long long>(version));
}

QString FileNameTokenEngine::resolve(const QString &fileNameTemplate, const TokenContext &context,
                                     const StandIns &standIns)
{
    QString name = fileNameTemplate;
    for (auto [token, value] : standardTokens(context)) {
        if (!name.contains(token)) {
            continue;
        }
        if (const auto standIn = standIns.constFind(token); standIn != standIns.cend()) {
            value = *standIn;
        }
        if (value) {
            name.replace(token, *value);
        } else {
            name.remove(withSeparators(token));
        }
    }
    name = withUnsafeCharactersReplaced(withCustomFields(name, context.customFields)).trimmed();
    // "." and ".." name folders, and a name of dots alone is hidden or none.
    const bool onlyDots = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c == QLatin1Char('.'); });
    if (!onlyDots) {
        return name;
    }
    return QStringLiteral("Quaverlay_") + withUnsafeCharactersReplaced(context.stemName) + QLatin1Char('_')
        + QString::number(context.bounceDate.toMSecsSinceEpoch() / 1000);
}

qint64 FileNameTokenEngine::resolveVersion(const QString &folderPath, const QString &fileNameTemplate,
                                           const VersionReader::Known &known)
{
    const std::optional<VersionReader> reader = VersionReader::forTemplate(fileNameTemplate, known);
    // An empty path would list the working directory.
    if (!reader || folderPath.isEmpty()) {
        return 1;
    }
    const QStringList entries =
        QDir(folderPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    qint64 largest = 0;
    for (const QString &entry : entries) {
        // The largest 64-bit number leaves no next version, so it does not count.
        if (const auto version = reader->versionIn(entry); version && *version < std::numeric_limits<qint64>::max()) {
            largest = std::max(largest, *version);
        }
    }
    return largest + 1;
}

} // namespace qv
