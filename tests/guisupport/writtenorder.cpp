#include "guisupport/writtenorder.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QTextLayout>

#include <limits>
#include <optional>

namespace qv::test {

namespace {

bool isDirectionControl(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F
        || u == 0x061C;
}

qsizetype nextIndex(const QString &text, qsizetype i)
{
    return i + 1 < text.size() && text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate() ? i + 2 : i + 1;
}

char32_t codePointAt(const QString &text, qsizetype i)
{
    return nextIndex(text, i) == i + 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
}

// Where each written code unit stands in the shown text; none when the shown
// text is not the written one with direction controls added.
std::optional<QList<qsizetype>> positionsIn(const QString &shown, const QString &written)
{
    QList<qsizetype> positions;
    qsizetype j = 0;
    for (const QChar c : written) {
        while (j < shown.size() && shown.at(j) != c) {
            if (!isDirectionControl(shown.at(j++))) {
                return std::nullopt;
            }
        }
        if (j == shown.size()) {
            return std::nullopt;
        }
        positions.append(j++);
    }
    for (; j < shown.size(); ++j) {
        if (!isDirectionControl(shown.at(j))) {
            return std::nullopt;
        }
    }
    return positions;
}

struct Piece {
    qsizetype from;
    qsizetype to;
};

// Marks, joiners and the invisible direction marks belong to the letters they
// stand by, apostrophes and quotation marks to the words they stand in.
bool isWordPart(char32_t c)
{
    const bool embeddingOrIsolate = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return QChar::isLetter(c) || QChar::isMark(c) || QChar::isSpace(c)
        || (QChar::category(c) == QChar::Other_Format && !embeddingOrIsolate) || c == u'\'' || c == u'"'
        || c == 0x2019;
}

QList<Piece> piecesOf(const QString &written)
{
    QList<Piece> pieces;
    bool inWord = false;
    for (qsizetype i = 0; i < written.size(); i = nextIndex(written, i)) {
        const bool wordPart = isWordPart(codePointAt(written, i));
        if (wordPart && inWord) {
            pieces.last().to = nextIndex(written, i);
        } else {
            pieces.append({i, nextIndex(written, i)});
        }
        inWord = wordPart;
    }
    return pieces;
}

struct Extent {
    qreal left = std::numeric_limits<qreal>::max();
    qreal right = std::numeric_limits<qreal>::lowest();

    bool isEmpty() const { return left > right; }
};

// Widens the extent by where the glyphs of that stretch of the shown text
// stand. A character that takes no room (a control, a joiner) stands nowhere.
void addGlyphs(const QTextLayout &layout, qsizetype from, qsizetype length, Extent &extent)
{
    if (QFontMetricsF(layout.font()).horizontalAdvance(layout.text().mid(from, length)) <= 0) {
        return;
    }
    for (const QGlyphRun &run : layout.glyphRuns(int(from), int(length))) {
        for (const QPointF &position : run.positions()) {
            extent.left = std::min(extent.left, position.x());
            extent.right = std::max(extent.right, position.x());
        }
    }
}

testing::AssertionResult lineInWrittenOrder(const QString &shown, const QString &written, const QFont &font)
{
    const std::optional<QList<qsizetype>> positions = positionsIn(shown, written);
    if (!positions) {
        return testing::AssertionFailure() << "the shown text is not the written one with direction controls added";
    }
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // As a label draws plain text.
    option.setTextDirection(shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    QTextLayout layout(shown, font);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine().setLineWidth(1e6);
    layout.endLayout();

    struct Shown {
        QString text;
        Extent extent;
    };
    QList<Shown> visible;
    for (const Piece &piece : piecesOf(written)) {
        Extent extent;
        for (qsizetype i = piece.from; i < piece.to; i = nextIndex(written, i)) {
            addGlyphs(layout, positions->at(i), nextIndex(written, i) - i, extent);
        }
        if (!extent.isEmpty()) {
            visible.append({written.mid(piece.from, piece.to - piece.from), extent});
        }
    }
    for (qsizetype k = 1; k < visible.size(); ++k) {
        if (visible[k - 1].extent.right >= visible[k].extent.left) {
            return testing::AssertionFailure()
                << "a glyph of \"" << visible[k - 1].text.toStdString() << "\" stands at x "
                << visible[k - 1].extent.right << ", not left of the first of the next piece, \""
                << visible[k].text.toStdString() << "\", at " << visible[k].extent.left;
        }
    }
    return testing::AssertionSuccess();
}

} // namespace

testing::AssertionResult showsInWrittenOrder(const QString &shown, const QString &written, const QFont &font)
{
    const QStringList shownLines = shown.split(QLatin1Char('\n'));
    const QStringList writtenLines = written.split(QLatin1Char('\n'));
    if (shownLines.size() != writtenLines.size()) {
        return testing::AssertionFailure() << "the shown text has other lines than the written one";
    }
    for (qsizetype i = 0; i < shownLines.size(); ++i) {
        if (testing::AssertionResult line = lineInWrittenOrder(shownLines[i], writtenLines[i], font); !line) {
            return line << " (line " << i + 1 << " of \"" << written.toStdString() << "\")";
        }
    }
    return testing::AssertionSuccess();
}

} // namespace qv::test
