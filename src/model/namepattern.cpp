#include "model/namepattern.h"

#include <algorithm>

namespace qv {

namespace {

bool any(const NamePattern::Positions &positions)
{
    return std::find(positions.cbegin(), positions.cend(), true) != positions.cend();
}

// Where any text must stop: at its excluded character, if it has one.
bool stopsAt(QChar excluded, QStringView name, qsizetype position)
{
    return !excluded.isNull() && position < name.size() && name.at(position) == excluded;
}

NamePattern::Positions only(qsizetype position, QStringView name)
{
    NamePattern::Positions positions(std::size_t(name.size() + 1), false);
    positions[std::size_t(position)] = true;
    return positions;
}

void addTo(NamePattern::Positions &positions, const NamePattern::Positions &more)
{
    std::transform(positions.cbegin(), positions.cend(), more.cbegin(), positions.begin(),
                   [](bool a, bool b) { return a || b; });
}

} // namespace

qsizetype NamePattern::leadingDigits(QStringView text)
{
    const auto notADigit = std::find_if(text.cbegin(), text.cend(), [](QChar character) {
        return character < QLatin1Char('0') || character > QLatin1Char('9');
    });
    return notADigit - text.cbegin();
}

bool NamePattern::isVersion(QStringView digits)
{
    return digits.size() > 3 ? digits.front() != QLatin1Char('0') : digits.size() == 3 && digits != u"000";
}

qsizetype NamePattern::stemIndexLength(QStringView text)
{
    // The hyphen ends the index's digits, so they give the width.
    const qsizetype width = leadingDigits(text);
    if (width < 2 || text.size() <= width || text.at(width) != QLatin1Char('-')) {
        return 0;
    }
    const QStringView total = text.sliced(width + 1);
    const bool fits = leadingDigits(total) >= width && (width == 2 || total.front() != QLatin1Char('0'));
    return fits ? 2 * width + 1 : 0;
}

NamePattern::NamePattern(Piece piece)
{
    m_pieces.push_back(std::move(piece));
}

NamePattern NamePattern::text(const QString &text)
{
    return oneOf({text});
}

NamePattern NamePattern::oneOf(const QStringList &texts)
{
    Piece piece;
    piece.texts = texts;
    return NamePattern(std::move(piece));
}

NamePattern NamePattern::anyText()
{
    return anyTextWithout(QChar());
}

NamePattern NamePattern::anyTextWithout(QChar excluded)
{
    Piece piece;
    piece.kind = Piece::Kind::anyText;
    piece.excluded = excluded;
    return NamePattern(std::move(piece));
}

NamePattern NamePattern::digits(qsizetype fewest, qsizetype most)
{
    Piece piece;
    piece.kind = Piece::Kind::digits;
    piece.fewest = fewest;
    piece.most = most;
    return NamePattern(std::move(piece));
}

NamePattern NamePattern::version()
{
    Piece piece;
    piece.kind = Piece::Kind::version;
    return NamePattern(std::move(piece));
}

NamePattern NamePattern::stemIndex()
{
    Piece piece;
    piece.kind = Piece::Kind::stemIndex;
    return NamePattern(std::move(piece));
}

NamePattern NamePattern::optional() const
{
    Piece piece;
    piece.kind = Piece::Kind::optional;
    piece.inner = m_pieces;
    return NamePattern(std::move(piece));
}

NamePattern &NamePattern::operator+=(const NamePattern &next)
{
    m_pieces.insert(m_pieces.end(), next.m_pieces.cbegin(), next.m_pieces.cend());
    return *this;
}

NamePattern::Positions NamePattern::endsFromStart(QStringView name) const
{
    return endsFrom(name, m_pieces, only(0, name));
}

NamePattern::Positions NamePattern::startsToEnd(QStringView name) const
{
    return startsTo(name, m_pieces, only(name.size(), name));
}

bool NamePattern::matchesWhole(QStringView name) const
{
    return endsFromStart(name).back();
}

NamePattern::Positions NamePattern::endsFrom(QStringView name, const std::vector<Piece> &pieces, Positions starts)
{
    for (const Piece &piece : pieces) {
        if (!any(starts)) {
            break;
        }
        starts = endsFrom(name, piece, starts);
    }
    return starts;
}

NamePattern::Positions NamePattern::startsTo(QStringView name, const std::vector<Piece> &pieces, Positions ends)
{
    for (auto piece = pieces.crbegin(); piece != pieces.crend(); ++piece) {
        if (!any(ends)) {
            break;
        }
        ends = startsTo(name, *piece, ends);
    }
    return ends;
}

NamePattern::Positions NamePattern::endsFrom(QStringView name, const Piece &piece, const Positions &starts)
{
    Positions ends(starts.size(), false);
    switch (piece.kind) {
    case Piece::Kind::anyText: {
        // Every position from a start on, up to an excluded character.
        bool reached = false;
        for (qsizetype position = 0; position <= name.size(); ++position) {
            reached = reached || starts[std::size_t(position)];
            ends[std::size_t(position)] = reached;
            reached = reached && !stopsAt(piece.excluded, name, position);
        }
        return ends;
    }
    case Piece::Kind::optional: {
        ends = endsFrom(name, piece.inner, starts);
        addTo(ends, starts);
        return ends;
    }
    default:
        for (qsizetype start = 0; start <= name.size(); ++start) {
            if (starts[std::size_t(start)]) {
                forEachEnd(name, piece, start, [&](qsizetype end) { ends[std::size_t(end)] = true; });
            }
        }
        return ends;
    }
}

NamePattern::Positions NamePattern::startsTo(QStringView name, const Piece &piece, const Positions &ends)
{
    Positions starts(ends.size(), false);
    switch (piece.kind) {
    case Piece::Kind::anyText: {
        // Every position up to an end, back to an excluded character.
        bool reached = false;
        for (qsizetype position = name.size(); position >= 0; --position) {
            reached = (reached && !stopsAt(piece.excluded, name, position)) || ends[std::size_t(position)];
            starts[std::size_t(position)] = reached;
        }
        return starts;
    }
    case Piece::Kind::optional: {
        starts = startsTo(name, piece.inner, ends);
        addTo(starts, ends);
        return starts;
    }
    default:
        for (qsizetype start = 0; start <= name.size(); ++start) {
            forEachEnd(name, piece, start, [&](qsizetype end) {
                if (ends[std::size_t(end)]) {
                    starts[std::size_t(start)] = true;
                }
            });
        }
        return starts;
    }
}

template <typename End>
void NamePattern::forEachEnd(QStringView name, const Piece &piece, qsizetype start, End end)
{
    const QStringView rest = name.sliced(start);
    switch (piece.kind) {
    case Piece::Kind::texts:
        for (const QString &text : piece.texts) {
            if (rest.startsWith(text)) {
                end(start + text.size());
            }
        }
        return;
    case Piece::Kind::digits: {
        const qsizetype most = piece.most < 0 ? leadingDigits(rest) : std::min(piece.most, leadingDigits(rest));
        for (qsizetype count = piece.fewest; count <= most; ++count) {
            end(start + count);
        }
        return;
    }
    case Piece::Kind::version:
        for (qsizetype count = 3, most = leadingDigits(rest); count <= most; ++count) {
            if (isVersion(rest.first(count))) {
                end(start + count);
            }
        }
        return;
    case Piece::Kind::stemIndex:
        if (const qsizetype length = stemIndexLength(rest)) {
            end(start + length);
        }
        return;
    case Piece::Kind::anyText:
    case Piece::Kind::optional:
        break;
    }
}

} // namespace qv
