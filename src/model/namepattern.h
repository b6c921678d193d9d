#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace qv {

// A pattern for the names in a folder, built from the few shapes a file-name
// template writes. A name is read by following every place a piece can end at
// once, left to right or right to left, so reading takes time bounded by the
// name's length times the pattern's size, whatever text the two hold: no
// backtracking, which values made of token text once drove into seconds.
class NamePattern {
public:
    // For each position in a name, 0 to its length: whether it is reached.
    using Positions = std::vector<bool>;

    // Matches the empty text only.
    NamePattern() = default;

    static NamePattern text(const QString &text);
    static NamePattern oneOf(const QStringList &texts);
    // Any text, none included.
    static NamePattern anyText();
    // Any text without the character, none included.
    static NamePattern anyTextWithout(QChar excluded);
    // From fewest to most ASCII digits; most < 0 for no limit.
    static NamePattern digits(qsizetype fewest, qsizetype most);
    // What "%03d" writes for a number of at least 1: three digits but not
    // 000, or more without a leading zero.
    static NamePattern version();
    // A stem's index, a hyphen and the total, both of one width of at least
    // two digits; a total wider than two digits has no leading zero.
    static NamePattern stemIndex();

    // This pattern or the empty text.
    NamePattern optional() const;
    NamePattern &operator+=(const NamePattern &next);
    friend NamePattern operator+(NamePattern first, const NamePattern &next) { return first += next; }

    // The positions where a match from the name's start can end.
    Positions endsFromStart(QStringView name) const;
    // The positions where a match to the name's end can start.
    Positions startsToEnd(QStringView name) const;
    bool matchesWhole(QStringView name) const;

    friend bool operator==(const NamePattern &, const NamePattern &) = default;

    // The number of ASCII digits the text starts with.
    static qsizetype leadingDigits(QStringView text);
    // Whether "%03d" writes the digits for a number of at least 1.
    static bool isVersion(QStringView digits);
    // The length of the stem index the text starts with, 0 for none.
    static qsizetype stemIndexLength(QStringView text);

private:
    struct Piece {
        enum class Kind { texts, anyText, digits, version, stemIndex, optional };
        Kind kind = Kind::texts;
        QStringList texts;
        QChar excluded; // for anyText; none when null
        qsizetype fewest = 0;
        qsizetype most = 0;
        std::vector<Piece> inner; // for optional

        friend bool operator==(const Piece &, const Piece &) = default;
    };

    explicit NamePattern(Piece piece);

    static Positions endsFrom(QStringView name, const std::vector<Piece> &pieces, Positions starts);
    static Positions startsTo(QStringView name, const std::vector<Piece> &pieces, Positions ends);
    static Positions endsFrom(QStringView name, const Piece &piece, const Positions &starts);
    static Positions startsTo(QStringView name, const Piece &piece, const Positions &ends);
    // Calls end with each position where the piece, of a kind that ends in a
    // few places, can end when it starts at start.
    template <typename End>
    static void forEachEnd(QStringView name, const Piece &piece, qsizetype start, End end);

    std::vector<Piece> m_pieces;
};

} // namespace qv
