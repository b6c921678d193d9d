#include "model/versionreader.h"

#include "model/filenametokenengine.h"
#include "model/namematch.h"

#include <QMap>
#include <QStringList>

#include <algorithm>
#include <array>

namespace qv {

namespace {

const QString kVersionToken = QStringLiteral("{Version}");

// A batch saves a name repeated in it with " 2", " 3"..., a cut-short file
// with " (incomplete)", and adds the extension Logic wrote.
const NamePattern &savedEnding()
{
    static const NamePattern ending = (NamePattern::text(QStringLiteral(" ")) + NamePattern::digits(1, -1)).optional()
        + NamePattern::text(QStringLiteral(" (incomplete)")).optional()
        + (NamePattern::text(QStringLiteral(".")) + NamePattern::anyTextWithout(QLatin1Char('.'))).optional();
    return ending;
}

using SavedBaseName = std::function<QString(const QString &)>;

// Every text resolve writes for an audio setting.
template <typename E, std::size_t N, typename Set>
NamePattern settingPattern(const QString &token, const std::array<E, N> &cases, Set set)
{
    QStringList texts;
    for (const E value : cases) {
        TokenContext context;
        set(context, value);
        texts.append(FileNameTokenEngine::resolve(token, context));
    }
    return NamePattern::oneOf(texts);
}

// What a token with values of a fixed shape can put in a name; a batch's
// stem index is never wider than its total.
std::optional<NamePattern> fixedPattern(const QString &token)
{
    static const NamePattern date = NamePattern::digits(8, 8);
    static const QMap<QString, NamePattern> patterns{
        {QStringLiteral("{StemIndex}"), NamePattern::stemIndex()},
        {QStringLiteral("{Date}"), date},
        {QStringLiteral("{DateTime}"), date + NamePattern::text(QStringLiteral("_")) + NamePattern::digits(6, 6)},
        {QStringLiteral("{Format}"), settingPattern(QStringLiteral("{Format}"), allAudioFormats,
                                                    [](TokenContext &c, AudioFormat v) { c.format = v; })},
        {QStringLiteral("{SampleRate}"), settingPattern(QStringLiteral("{SampleRate}"), allSampleRates,
                                                        [](TokenContext &c, SampleRate v) { c.sampleRate = v; })},
        {QStringLiteral("{BitDepth}"), settingPattern(QStringLiteral("{BitDepth}"), allBitDepths,
                                                      [](TokenContext &c, BitDepth v) { c.bitDepth = v; })},
        {QStringLiteral("{BounceMode}"), settingPattern(QStringLiteral("{BounceMode}"), allBounceModes,
                                                        [](TokenContext &c, BounceMode v) { c.bounceMode = v; })},
    };
    const auto pattern = patterns.constFind(token);
    return pattern == patterns.cend() ? std::nullopt : std::optional(*pattern);
}

// Noncharacters, which no name holds, rendered in place of the values that
// differ from one name of a session to another: one character each, so that
// nothing beside one composes with it when the name is normalised, as nothing
// composes with the digits they stand for.
constexpr char16_t kFirstMark = 0xFDD0;
constexpr char16_t kLastMark = 0xFDEF;

// The first four stand for the values a group's own names leave open; the
// rest, too, for names of any stem.
const QStringList &markedTokens()
{
    static const QStringList tokens{
        kVersionToken,           QStringLiteral("{Date}"),        QStringLiteral("{DateTime}"),
        QStringLiteral("{StemIndex}"), QStringLiteral("{Stem}"),  QStringLiteral("{SampleRate}"),
        QStringLiteral("{BitDepth}"),  QStringLiteral("{BounceMode}"),
    };
    return tokens;
}

FileNameTokenEngine::StandIns firstMarks(qsizetype count)
{
    FileNameTokenEngine::StandIns standIns;
    for (qsizetype index = 0; index < count; ++index) {
        standIns.insert(markedTokens().at(index), QChar(static_cast<char16_t>(kFirstMark + index)));
    }
    return standIns;
}

const FileNameTokenEngine::StandIns &versionMark()
{
    static const FileNameTokenEngine::StandIns standIns = firstMarks(1);
    return standIns;
}

const FileNameTokenEngine::StandIns &groupMarks()
{
    static const FileNameTokenEngine::StandIns standIns = firstMarks(4);
    return standIns;
}

const FileNameTokenEngine::StandIns &allMarks()
{
    static const FileNameTokenEngine::StandIns standIns = firstMarks(markedTokens().size());
    return standIns;
}

bool holdsMark(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= kFirstMark && c <= kLastMark; });
}

// A value holding a mark itself would be read as the token it marks.
bool holdsMark(const QString &fileNameTemplate, const TokenContext &context)
{
    const QList<QString> fields = context.customFields.values();
    return holdsMark(fileNameTemplate) || holdsMark(context.artistName) || holdsMark(context.projectName)
        || holdsMark(context.stemName) || std::any_of(fields.cbegin(), fields.cend(), [](const QString &field) {
               return holdsMark(field);
           });
}

// The name as the batch saves it, with the template's text and the values it
// holds normalised together.
QString savedRendering(const QString &fileNameTemplate, const TokenContext &context,
                       const FileNameTokenEngine::StandIns &standIns, const SavedBaseName &savedBaseName)
{
    const QString rendered = FileNameTokenEngine::resolve(fileNameTemplate, context, standIns);
    return nameKey(savedBaseName ? savedBaseName(rendered) : rendered);
}

// Calls text with each stretch of the rendering's own text and mark with
// each marked token, in order.
template <typename Text, typename Mark>
void forEachPiece(const QString &rendering, Text text, Mark mark)
{
    qsizetype textStart = 0;
    for (qsizetype index = 0; index < rendering.size(); ++index) {
        const QChar c = rendering.at(index);
        if (c >= kFirstMark && c <= kLastMark) {
            text(rendering.sliced(textStart, index - textStart));
            mark(markedTokens().at(c.unicode() - kFirstMark));
            textStart = index + 1;
        }
    }
    text(rendering.sliced(textStart));
}

struct Sides {
    NamePattern before;
    NamePattern after;
};

// The patterns before and after the first version in a rendering; nothing
// when the rendering holds no version. A value that held "{Version}" too
// shows the same number again.
std::optional<Sides> sidesOf(const QString &rendering)
{
    Sides sides;
    NamePattern *side = &sides.before;
    forEachPiece(
        rendering, [&](const QString &text) { *side += NamePattern::text(text); },
        [&](const QString &token) {
            if (token == kVersionToken && side == &sides.before) {
                side = &sides.after;
            } else if (token == kVersionToken) {
                *side += NamePattern::version();
            } else if (token == u"{Stem}") {
                *side += NamePattern::anyText();
            } else {
                *side += *fixedPattern(token);
            }
        });
    return side == &sides.after ? std::optional(sides) : std::nullopt;
}

struct TokenShape {
    NamePattern pattern;
    // Removed with one separator on each side when it has no value.
    bool removable = false;
    // Its value may be empty or blank, so the text beside it may end up
    // trimmed off the name.
    bool mayBeBlank = false;
};

// What the token stands for in a written name; nothing for text that resolve
// leaves as it stands, such as "{Foo}".
std::optional<TokenShape> shapeOf(const QString &token)
{
    if (token == u"{Artist}" || token == u"{Project}") {
        return TokenShape{NamePattern::anyText(), true, true};
    }
    if (token == u"{Stem}" || (token.startsWith(u"{Custom:") && token.size() > 9)) {
        return TokenShape{NamePattern::anyText(), false, true};
    }
    if (auto pattern = fixedPattern(token)) {
        return TokenShape{*pattern, token == u"{StemIndex}", false};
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

// The name is trimmed after the empty tokens went, so a literal's blanks
// can be gone where nothing but blank or removed text stands between them and
// an end of the name.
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

NamePattern optional(const QString &text)
{
    return text.isEmpty() ? NamePattern() : NamePattern::text(text).optional();
}

// One side of {Version}, as resolve writes it.
NamePattern patternOf(const QString &part, bool startsName, bool endsName)
{
    QList<Piece> pieces = piecesOf(part);
    takeSeparators(pieces);
    trimEnds(pieces, startsName, endsName);
    NamePattern pattern;
    for (const Piece &piece : pieces) {
        if (!piece.token) {
            pattern += optional(piece.trimmedBefore)
                + NamePattern::text(FileNameTokenEngine::withUnsafeCharactersReplaced(piece.literal))
                + optional(piece.trimmedAfter);
        } else if (!piece.token->removable) {
            pattern += piece.token->pattern;
        } else {
            pattern += (optional(piece.separatorBefore) + piece.token->pattern + optional(piece.separatorAfter))
                           .optional();
        }
    }
    return pattern;
}

// The template's text after {Version} as the batch saves it: without an audio
// extension it ends in ("v{Version}.wav", "v{Version}.{Format}"), as the
// format's own takes its place.
QString savedTail(const QString &part, const SavedBaseName &savedBaseName)
{
    if (!savedBaseName) {
        return part;
    }
    // The version stands before the tail, so a dot in it starts an extension.
    QString tail = savedBaseName(QLatin1Char('0') + part).sliced(1);
    const QString format = QStringLiteral(".{Format}");
    const bool formatIsAnExtension =
        std::all_of(allAudioFormats.cbegin(), allAudioFormats.cend(), [&](AudioFormat value) {
            TokenContext context;
            context.format = value;
            return savedBaseName(FileNameTokenEngine::resolve(QStringLiteral("0") + format, context)) == u"0";
        });
    if (formatIsAnExtension && tail.endsWith(format)) {
        tail.chop(format.size());
    }
    return tail;
}

} // namespace

std::optional<VersionReader> VersionReader::forTemplate(const QString &fileNameTemplate, const Known &known)
{
    const QStringList parts = nameKey(fileNameTemplate).split(kVersionToken);
    if (parts.size() != 2) {
        return std::nullopt;
    }
    // {Version} is filled in before custom fields are looked up, so in
    // "{Custom:x{Version}}" the version becomes part of a key: the name holds
    // that field's value, the same at every version, and nothing in it can be
    // read. Such a template reads as holding no version; the guard against
    // names already taken is what keeps its batches apart.
    if (!FileNameTokenEngine::resolve(fileNameTemplate, TokenContext(), versionMark())
             .contains(QChar(kFirstMark))) {
        return std::nullopt;
    }

    VersionReader reader;
    for (const TokenContext &group : known.groups) {
        if (holdsMark(fileNameTemplate, group)) {
            continue;
        }
        const std::optional<QList<Part>> groupName =
            partsOf(savedRendering(fileNameTemplate, group, groupMarks(), known.savedBaseName));
        if (groupName && !reader.m_groupNames.contains(*groupName)) {
            reader.m_groupNames.append(*groupName);
        }
    }

    const auto addReading = [&reader](QList<Reading> &readings, const std::optional<Sides> &sides) {
        if (!sides) {
            return;
        }
        const Reading reading{sides->before, sides->after + savedEnding()};
        if (!reader.m_anyStemNames.contains(reading) && !reader.m_freeNames.contains(reading)) {
            readings.append(reading);
        }
    };
    if (!known.groups.isEmpty() && !holdsMark(fileNameTemplate, known.groups.first())) {
        TokenContext session = known.groups.first();
        for (const AudioFormat format : allAudioFormats) {
            session.format = format;
            addReading(reader.m_anyStemNames,
                       sidesOf(savedRendering(fileNameTemplate, session, allMarks(), known.savedBaseName)));
        }
    }
    addReading(reader.m_freeNames, Sides{patternOf(parts[0], true, false),
                                         patternOf(savedTail(parts[1], known.savedBaseName), false, true)});
    return reader;
}

std::optional<qint64> VersionReader::versionIn(const QString &entryName) const
{
    const QString name = nameKey(entryName);
    std::optional<qint64> lowest;
    for (const QList<Part> &groupName : m_groupNames) {
        QStringView version;
        bool fits = false;
        const qint64 number = partsMatch(groupName, 0, name, version) ? version.toLongLong(&fits, 10) : 0;
        if (fits) {
            lowest = std::min(lowest.value_or(number), number);
        }
    }
    if (lowest) {
        return lowest;
    }
    if (auto highest = highestIn(name, m_anyStemNames)) {
        return highest;
    }
    return highestIn(name, m_freeNames);
}

std::optional<QList<VersionReader::Part>> VersionReader::partsOf(const QString &rendering)
{
    QList<Part> parts;
    bool versionSeen = false;
    forEachPiece(
        rendering,
        [&](const QString &text) {
            if (!text.isEmpty()) {
                parts.append(Part{Part::Kind::text, text, 0});
            }
        },
        [&](const QString &token) {
            if (token == kVersionToken) {
                parts.append(Part{versionSeen ? Part::Kind::sameVersion : Part::Kind::version, {}, 0});
                versionSeen = true;
            } else if (token == u"{DateTime}") {
                parts.append({Part{Part::Kind::digits, {}, 8}, Part{Part::Kind::text, QStringLiteral("_"), 0},
                              Part{Part::Kind::digits, {}, 6}});
            } else if (token == u"{Date}") {
                parts.append(Part{Part::Kind::digits, {}, 8});
            } else {
                // The stem index: the last value a group's names leave open.
                parts.append(Part{Part::Kind::stemIndex, {}, 0});
            }
        });
    return versionSeen ? std::optional(parts) : std::nullopt;
}

bool VersionReader::partsMatch(const QList<Part> &parts, qsizetype index, QStringView rest, QStringView &version)
{
    if (index == parts.size()) {
        return savedEnding().matchesWhole(rest);
    }
    const Part &part = parts.at(index);
    const qsizetype digits = NamePattern::leadingDigits(rest);
    switch (part.kind) {
    case Part::Kind::text:
        return rest.startsWith(part.text) && partsMatch(parts, index + 1, rest.sliced(part.text.size()), version);
    case Part::Kind::digits:
        return digits >= part.digits && partsMatch(parts, index + 1, rest.sliced(part.digits), version);
    case Part::Kind::sameVersion:
        return rest.startsWith(version) && partsMatch(parts, index + 1, rest.sliced(version.size()), version);
    case Part::Kind::stemIndex: {
        const qsizetype length = NamePattern::stemIndexLength(rest);
        return length > 0 && partsMatch(parts, index + 1, rest.sliced(length), version);
    }
    case Part::Kind::version:
        // Shortest first: a name one group could write at two versions was
        // written at the lower, as the class comment says.
        for (qsizetype length = 3; length <= digits; ++length) {
            version = rest.first(length);
            if (NamePattern::isVersion(version) && partsMatch(parts, index + 1, rest.sliced(length), version)) {
                return true;
            }
        }
        return false;
    }
    Q_UNREACHABLE();
}

std::optional<qint64> VersionReader::highestIn(const QString &name, const QList<Reading> &readings)
{
    std::optional<qint64> highest;
    for (const Reading &reading : readings) {
        const NamePattern::Positions versionStarts = reading.before.endsFromStart(name);
        const NamePattern::Positions versionEnds = reading.after.startsToEnd(name);
        // The text beside {Version} may hold some of a run's digits.
        for (qsizetype start = 0; start < name.size(); ++start) {
            if (!versionStarts[std::size_t(start)]) {
                continue;
            }
            const qsizetype run = NamePattern::leadingDigits(QStringView(name).sliced(start));
            for (qsizetype end = start + 3; end <= start + run; ++end) {
                const QStringView digits = QStringView(name).sliced(start, end - start);
                bool fits = false;
                const qint64 number = NamePattern::isVersion(digits) ? digits.toLongLong(&fits, 10) : 0;
                if (fits && versionEnds[std::size_t(end)]) {
                    highest = std::max(highest.value_or(number), number);
                }
            }
        }
    }
    return highest;
}

} // namespace qv
