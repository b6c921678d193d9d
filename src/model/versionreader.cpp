#include "model/versionreader.h"

#include "model/filenametokenengine.h"
#include "model/namematch.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace qv {

namespace {

const QString kVersionToken = QStringLiteral("{Version}");
// Names and fields: any text, even none once trimmed or cut down.
const QString kAnyText = QStringLiteral(".*");

struct TokenShape {
    QString pattern;
    // Removed with one separator on each side when it has no value.
    bool removable = false;
    // Its value may be empty or blank, so the text beside it may end up
    // trimmed off the name.
    bool mayBeBlank = false;
};

// Every text resolve writes for an audio setting.
template <typename E, std::size_t N, typename Set>
QString settingPattern(const QString &token, const std::array<E, N> &cases, Set set)
{
    QStringList texts;
    for (const E value : cases) {
        TokenContext context;
        set(context, value);
        texts.append(QRegularExpression::escape(FileNameTokenEngine::resolve(token, context)));
    }
    return QStringLiteral("(?:") + texts.join(QLatin1Char('|')) + QLatin1Char(')');
}

// What the token stands for in a written name; nothing for text that resolve
// leaves as it stands, such as "{Foo}".
std::optional<TokenShape> shapeOf(const QString &token)
{
    if (token == u"{Artist}" || token == u"{Project}") {
        return TokenShape{kAnyText, true, true};
    }
    if (token == u"{Stem}" || (token.startsWith(u"{Custom:") && token.size() > 9)) {
        return TokenShape{kAnyText, false, true};
    }
    if (token == u"{StemIndex}") {
        // Index and total share a width of at least two digits; a wider total has no leading zero.
        return TokenShape{QStringLiteral("[0-9]{2,}-(?:[0-9]{2}|[1-9][0-9]{2,})"), true, false};
    }
    if (token == u"{Date}") {
        return TokenShape{QStringLiteral("[0-9]{8}")};
    }
    if (token == u"{DateTime}") {
        return TokenShape{QStringLiteral("[0-9]{8}_[0-9]{6}")};
    }
    if (token == u"{Format}") {
        return TokenShape{settingPattern(token, allAudioFormats, [](TokenContext &c, AudioFormat v) { c.format = v; })};
    }
    if (token == u"{SampleRate}") {
        return TokenShape{
            settingPattern(token, allSampleRates, [](TokenContext &c, SampleRate v) { c.sampleRate = v; })};
    }
    if (token == u"{BitDepth}") {
        return TokenShape{settingPattern(token, allBitDepths, [](TokenContext &c, BitDepth v) { c.bitDepth = v; })};
    }
    if (token == u"{BounceMode}") {
        return TokenShape{
            settingPattern(token, allBounceModes, [](TokenContext &c, BounceMode v) { c.bounceMode = v; })};
    }
    return std::nullopt;
}

struct Piece {
    QString literal;
    std::optional<TokenShape> token;
    // Blanks at the ends of the name that trimming may have cut off.
    QString trimmedBefore;
    QString trimmedAfter;
    // The separators a removable token takes along from the literals beside it.
    QString separatorBefore;
    QString separatorAfter;
};

// Literals and tokens alternating, a literal (maybe empty) first and last.
QList<Piece> piecesOf(const QString &part)
{
    QList<Piece> pieces{Piece{}};
    qsizetype position = 0;
    while (position < part.size()) {
        const qsizetype close = part.at(position) == QLatin1Char('{') ? part.indexOf(QLatin1Char('}'), position) : -1;
        if (close >= 0) {
            if (auto shape = shapeOf(part.sliced(position, close + 1 - position))) {
                Piece token;
                token.token = std::move(shape);
                pieces.append(token);
                pieces.append(Piece{});
                position = close + 1;
                continue;
            }
        }
        pieces.last().literal += part.at(position);
        ++position;
    }
    return pieces;
}

bool mayVanish(const Piece &piece)
{
    return !piece.token || piece.token->removable || piece.token->mayBeBlank;
}

// The name is trimmed, so a literal's blanks can be gone where nothing but
// blank or removed text stands between them and an end of the name.
void trimEnds(QList<Piece> &pieces, bool startsName, bool endsName)
{
    for (qsizetype index = 0; startsName && index < pieces.size() && mayVanish(pieces[index]); ++index) {
        Piece &piece = pieces[index];
        qsizetype cut = 0;
        while (cut < piece.literal.size() && piece.literal.at(cut).isSpace()) {
            ++cut;
        }
        piece.trimmedBefore = piece.literal.left(cut);
        piece.literal.remove(0, cut);
        if (!piece.literal.isEmpty()) {
            break;
        }
    }
    for (qsizetype index = pieces.size() - 1; endsName && index >= 0 && mayVanish(pieces[index]); --index) {
        Piece &piece = pieces[index];
        qsizetype keep = piece.literal.size();
        while (keep > 0 && piece.literal.at(keep - 1).isSpace()) {
            --keep;
        }
        piece.trimmedAfter = piece.literal.sliced(keep);
        piece.literal.truncate(keep);
        if (!piece.literal.isEmpty()) {
            break;
        }
    }
}

bool isSeparator(QChar character)
{
    return character == QLatin1Char('_') || character == QLatin1Char('-') || character.isSpace();
}

// resolve removes an empty token together with one separator on each side.
void takeSeparators(QList<Piece> &pieces)
{
    for (qsizetype index = 1; index + 1 < pieces.size(); index += 2) {
        Piece &token = pieces[index];
        if (!token.token->removable) {
            continue;
        }
        QString &before = pieces[index - 1].literal;
        if (!before.isEmpty() && isSeparator(before.back())) {
            token.separatorBefore = before.back();
            before.chop(1);
        }
        QString &after = pieces[index + 1].literal;
        if (!after.isEmpty() && isSeparator(after.front())) {
            token.separatorAfter = after.front();
            after.remove(0, 1);
        }
    }
}

QString optional(const QString &text)
{
    return text.isEmpty() ? QString() : QStringLiteral("(?:") + QRegularExpression::escape(text) + QStringLiteral(")?");
}

// One side of {Version}, as resolve writes it.
QString patternOf(const QString &part, bool startsName, bool endsName)
{
    QList<Piece> pieces = piecesOf(part);
    trimEnds(pieces, startsName, endsName);
    takeSeparators(pieces);
    QString pattern;
    for (const Piece &piece : pieces) {
        if (!piece.token) {
            pattern += optional(piece.trimmedBefore)
                + QRegularExpression::escape(FileNameTokenEngine::withUnsafeCharactersReplaced(piece.literal))
                + optional(piece.trimmedAfter);
        } else if (!piece.token->removable) {
            pattern += piece.token->pattern;
        } else {
            pattern += QStringLiteral("(?:") + optional(piece.separatorBefore) + piece.token->pattern
                + optional(piece.separatorAfter) + QStringLiteral(")?");
        }
    }
    return pattern;
}

QRegularExpression wholeText(const QString &pattern)
{
    return QRegularExpression(QStringLiteral(R"(\A(?:)") + pattern + QStringLiteral(R"()\z)"),
                              QRegularExpression::DotMatchesEverythingOption);
}

// What %03d writes for a version of at least 1.
bool isVersionText(QStringView digits)
{
    return digits.size() > 3 ? digits.front() != QLatin1Char('0') : digits != u"000";
}

bool isDigit(QChar character)
{
    return character >= QLatin1Char('0') && character <= QLatin1Char('9');
}

} // namespace

VersionReader::VersionReader(QRegularExpression before, QRegularExpression after)
    : m_before(std::move(before))
    , m_after(std::move(after))
{
}

std::optional<VersionReader> VersionReader::forTemplate(const QString &fileNameTemplate)
{
    const QStringList parts = nameKey(fileNameTemplate).split(kVersionToken);
    if (parts.size() != 2) {
        return std::nullopt;
    }
    // A batch saves a repeated name with " 2", " 3"..., a cut-short file
    // with " (incomplete)", and adds the extension Logic wrote.
    const QString savedEnding = QStringLiteral(R"((?: [^.]*)?(?:\.[^.]*)?)");
    VersionReader reader(wholeText(patternOf(parts[0], true, false)),
                         wholeText(patternOf(parts[1], false, true) + savedEnding));
    if (!reader.m_before.isValid() || !reader.m_after.isValid()) {
        return std::nullopt;
    }
    return reader;
}

std::optional<qint64> VersionReader::versionIn(const QString &entryName) const
{
    const QString name = nameKey(entryName);
    std::optional<qint64> largest;
    qsizetype runStart = 0;
    while (runStart < name.size()) {
        if (!isDigit(name.at(runStart))) {
            ++runStart;
            continue;
        }
        qsizetype runEnd = runStart;
        while (runEnd < name.size() && isDigit(name.at(runEnd))) {
            ++runEnd;
        }
        // Within one run of digits the text beside {Version} may hold some of
        // them: the shortest reading is the one %03d wrote.
        std::optional<qint64> shortest;
        for (qsizetype end = runEnd; end >= runStart + 3; --end) {
            if (!m_after.match(name.sliced(end)).hasMatch()) {
                continue;
            }
            for (qsizetype start = end - 3; start >= runStart; --start) {
                const QStringView digits = QStringView(name).sliced(start, end - start);
                bool fits = false;
                const qint64 number = digits.toLongLong(&fits, 10);
                if (isVersionText(digits) && fits && m_before.match(name.left(start)).hasMatch()) {
                    shortest = std::min(shortest.value_or(number), number);
                    break;
                }
            }
        }
        if (shortest) {
            largest = std::max(largest.value_or(*shortest), *shortest);
        }
        runStart = runEnd;
    }
    return largest;
}

} // namespace qv
