#include "guisupport/drawntext.h"
#include "guisupport/tallfallbackfont.h"
#include "ui/elidedlabel.h"
#include "ui/plaintext.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace qv {
namespace {

const QString kLongWord = QString(300, QLatin1Char('x'));
// "Shalom and peace", in Hebrew.
const QString kHebrew = QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05d5\u05e9\u05dc\u05d5\u05dd");

// The label shown at that width, laid out as a parent would lay it out.
void showAt(ElidedLabel &label, int width)
{
    label.resize(width, label.heightForWidth(width) > 0 ? label.heightForWidth(width) : label.sizeHint().height());
    label.show();
    QApplication::processEvents();
}

qreal widestLine(const ElidedLabel &label)
{
    qreal widest = 0;
    for (const QString &line : label.text().split(QLatin1Char('\n'))) {
        widest = std::max(widest, QFontMetricsF(label.font()).horizontalAdvance(line));
    }
    return widest;
}

QString toolTipText(const QWidget &widget)
{
    QTextDocument document;
    document.setHtml(widget.toolTip());
    return document.toPlainText();
}

TEST(ElidedLabel, ALongWordIsCutShortOnItsLineAndAsksForFewLetters)
{
    ElidedLabel label(kLongWord);
    showAt(label, 200);
    EXPECT_TRUE(label.isElided());
    EXPECT_TRUE(label.text().endsWith(QStringLiteral("\u2026"))) << label.text().toStdString();
    EXPECT_TRUE(label.text().startsWith(QStringLiteral("xxx")));
    EXPECT_LE(widestLine(label), 200);
    EXPECT_EQ(toolTipText(label), kLongWord) << "the whole name is one hover away";
    EXPECT_LT(label.minimumSizeHint().width(), 60) << "never widens what holds it";
    EXPECT_GT(label.sizeHint().width(), 1000) << "it takes its whole width where there is room";

    showAt(label, label.sizeHint().width());
    EXPECT_EQ(label.text(), kLongWord);
    EXPECT_FALSE(label.isElided());
    EXPECT_TRUE(label.toolTip().isEmpty());
}

TEST(ElidedLabel, LinesBreakInsideALongWordUpToTheLimit)
{
    const struct {
        const char *name;
        QString text;
        int maxLines;
        qsizetype lines; // 0: more than three
        QString shown; // empty: cut short
    } cases[] = {
        {"three lines of a long word", kLongWord, 3, 3, {}},
        {"a long word whole", kLongWord, ElidedLabel::kAnyLines, 0, kLongWord},
        {"a short text on one line of three", QStringLiteral("Kick, Snare"), 3, 1, QStringLiteral("Kick, Snare")},
        {"a line feed starts a line", QStringLiteral("Kick\nSnare"), 3, 2, QStringLiteral("Kick\nSnare")},
        {"a line feed on one line", QStringLiteral("Kick\nSnare"), 1, 1, QStringLiteral("Kick Snare")},
    };
    // A caption's lines are a fraction of a pixel high.
    QFont caption;
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    for (const auto &c : cases) {
        ElidedLabel label(c.text, c.maxLines);
        label.setFont(caption);
        showAt(label, 200);
        const QStringList lines = label.text().split(QLatin1Char('\n'));
        if (c.lines > 0) {
            EXPECT_EQ(lines.size(), c.lines) << c.name << ": " << label.text().toStdString();
        } else {
            EXPECT_GT(lines.size(), 3) << c.name;
        }
        EXPECT_EQ(label.isElided(), c.shown.isEmpty()) << c.name;
        EXPECT_LE(widestLine(label), 200) << c.name;
        EXPECT_EQ(label.hasHeightForWidth(), c.maxLines != 1) << c.name << ": layouts ask it for its height";
        EXPECT_EQ(label.heightForWidth(200), label.fontMetrics().boundingRect(QRect(0, 0, 200, 10000), 0, label.text()).height())
            << c.name << ": the height the lines are drawn in";
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(c.lines > 0 ? label.text() : lines.join(QString()), c.shown) << c.name;
        }
    }
    ElidedLabel broken(kLongWord, 3);
    showAt(broken, 200);
    const QStringList lines = broken.text().split(QLatin1Char('\n'));
    EXPECT_TRUE(kLongWord.startsWith(lines[0] + lines[1])) << "the word is broken where the line is full";
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("\u2026")));
}

TEST(ElidedLabel, MarkupIsShownAsTyped)
{
    ElidedLabel label(QStringLiteral("<b>x</b>"));
    showAt(label, 200);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text(), QStringLiteral("<b>x</b>"));
}

// The columns where a text drawn from the left edge in that direction leaves ink.
QList<bool> drawnColumns(const QString &text, const QFont &font, QSize size, Qt::LayoutDirection direction)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int reading = direction == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    painter.drawText(picture.rect(), int(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter) | reading, text);
    painter.end();
    return test::inkedColumns(picture);
}

qsizetype columnsApart(const QList<bool> &a, const QList<bool> &b)
{
    qsizetype apart = 0;
    for (qsizetype x = 0; x < std::min(a.size(), b.size()); ++x) {
        apart += a[x] != b[x];
    }
    return apart;
}

TEST(ElidedLabel, RightToLeftTextStartsAtTheLeadingEdgeAndReadsRightToLeft)
{
    // "Chorus B": read right to left, the Latin letter stands at the left.
    const QString chorus = QStringLiteral("\u05e4\u05d6\u05de\u05d5\u05df B");
    ElidedLabel rightToLeft(chorus);
    showAt(rightToLeft, 400);
    const QList<bool> shown = test::inkedColumns(rightToLeft.grab().toImage());
    EXPECT_LE(columnsApart(shown, drawnColumns(chorus, rightToLeft.font(), rightToLeft.size(), Qt::RightToLeft)), 1)
        << "from the left edge, right to left";
    EXPECT_GT(columnsApart(shown, drawnColumns(chorus, rightToLeft.font(), rightToLeft.size(), Qt::LeftToRight)), 4);

    ElidedLabel leftToRight(QStringLiteral("Shalom"));
    showAt(leftToRight, 400);
    const auto [ltrFirst, ltrLast] = test::inkColumns(leftToRight);
    EXPECT_LE(ltrFirst, 10);
    EXPECT_LT(ltrLast, 200);

    // On lines of their own, each from the left edge.
    ElidedLabel lines(kHebrew + QLatin1Char('\n') + kHebrew.left(4), 2);
    showAt(lines, 400);
    ASSERT_EQ(lines.text().count(QLatin1Char('\n')), 1);
    const auto [linesFirst, linesLast] = test::inkColumns(lines);
    EXPECT_LE(linesFirst, 2);
    EXPECT_LT(linesLast, 200);

    // In a right-to-left window every text starts at the right, a Latin one too.
    for (const QString &text : {kHebrew, QStringLiteral("Shalom")}) {
        ElidedLabel inRightToLeft(text);
        inRightToLeft.setLayoutDirection(Qt::RightToLeft);
        showAt(inRightToLeft, 400);
        const auto [first, last] = test::inkColumns(inRightToLeft);
        EXPECT_GT(first, 200) << text.toStdString();
        EXPECT_GE(last, 390) << text.toStdString();
    }

    // Cut short at the end of its reading, which is its left.
    ElidedLabel cut(kHebrew.repeated(20));
    showAt(cut, 200);
    EXPECT_TRUE(cut.isElided());
    EXPECT_TRUE(cut.text().endsWith(QStringLiteral("\u2026")));
    EXPECT_TRUE(cut.text().isRightToLeft());
}

TEST(ElidedLabel, ALineInATallerFallbackFontKeepsItsUnderscores)
{
    const test::TallFallbackFont tallFallback;
    ASSERT_FALSE(tallFallback.fallbackFamily().isEmpty()) << "the machine has DejaVu Sans";
    // "Guitar" in Arabic between underscores, as a file name written in order shows it.
    const QString name = QStringLiteral("\u2066Mix_\u2067\u063a\u064a\u062a\u0627\u0631\u2069_v001.wav\u2069");
    ASSERT_TRUE(tallFallback.drawsRightToLeftLetters(name, QApplication::font())) << "the letters come from the taller font";
    for (const int maxLines : {1, ElidedLabel::kAnyLines}) {
        for (const qreal scale : {0.75, 0.85, 1.0, 1.7}) {
            ElidedLabel label(name, maxLines);
            QFont font = label.font();
            font.setPointSizeF(font.pointSizeF() * scale);
            label.setFont(font);
            showAt(label, 600);
            EXPECT_TRUE(test::showsEveryUnderscore(label)) << maxLines << " lines at " << scale;
            EXPECT_TRUE(test::keepsItsInkInside(label)) << maxLines << " lines at " << scale;
            EXPECT_GE(label.minimumSizeHint().height(), label.height()) << "squeezed, it keeps them too";
        }
    }
}

TEST(ElidedLabel, EveryGlyphLiesWithinTheLabelWhateverFontAndSizeDrawIt)
{
    // Marks stacked above and below, letters the label's font may lack, and
    // underscores, which reach below their own font's descent at many sizes.
    const QStringList texts = {
        QStringLiteral("Names Test_Drums_01-03_20261217_v001.wav"),
        inWrittenOrder(QStringLiteral("Names Test_\u063a\u064a\u062a\u0627\u0631_01-03_v001.wav")),
        inWrittenOrder(kHebrew + QStringLiteral("_v001.wav")),
        QStringLiteral("\u1ec6\u1ea2 g_j \u0e01\u0e34\u0e48 \u4e2d\u6587 \u0645\u064f\u0651\u0640\u0652"),
    };
    for (const QString &family : {QApplication::font().family(), QStringLiteral("DejaVu Serif")}) {
        for (int pixels = 9; pixels <= 24; ++pixels) {
            for (const QString &text : texts) {
                for (const int maxLines : {1, ElidedLabel::kAnyLines}) {
                    ElidedLabel label(maxLines == 1 ? text : text + QLatin1Char('\n') + text, maxLines);
                    QFont font(family);
                    font.setPixelSize(pixels);
                    label.setFont(font);
                    showAt(label, label.sizeHint().width());
                    EXPECT_TRUE(test::keepsItsInkInside(label))
                        << family.toStdString() << " at " << pixels << " pixels, " << maxLines << " lines: " << text.toStdString();
                }
            }
        }
    }
}

TEST(ElidedLabel, ANewTextOrFontRefits)
{
    ElidedLabel label(QStringLiteral("Kick"));
    showAt(label, 200);
    label.setFullText(kLongWord);
    EXPECT_TRUE(label.isElided());
    EXPECT_LE(widestLine(label), 200);
    QFont bigger = label.font();
    bigger.setPointSizeF(bigger.pointSizeF() * 2);
    label.setFont(bigger);
    EXPECT_LE(widestLine(label), 200);
    label.setFullText(QStringLiteral("Kick"));
    EXPECT_EQ(label.text(), QStringLiteral("Kick"));
    EXPECT_FALSE(label.isElided());
}

} // namespace
} // namespace qv
