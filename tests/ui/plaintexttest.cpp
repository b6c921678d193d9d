#include "ui/plaintext.h"

#include "guisupport/writtenorder.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace qv::test {
namespace {

TEST(PlainTextTest, ANameIsShownAsTypedNeverAsMarkup)
{
    const std::unique_ptr<QLabel> label(plainLabel(QStringLiteral("<b>Kick</b>")));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), QStringLiteral("<b>Kick</b>"));
}

TEST(PlainTextTest, BoldSpansAreMarkedAndTheRestEscaped)
{
    EXPECT_EQ(boldSpanMarkup(QStringLiteral("Hit **“Go”** & <wait>")), QStringLiteral("Hit <b>“Go”</b> &amp; &lt;wait&gt;"));
}

TEST(PlainTextTest, StylingATextAgainDoesNotScaleItTwice)
{
    const std::unique_ptr<QLabel> label(plainLabel(QStringLiteral("Drums"), TextStyle::caption, ColorRole::secondary));
    const qreal once = label->font().pointSizeF();
    styleText(*label, TextStyle::caption, ColorRole::secondary);
    EXPECT_EQ(label->font().pointSizeF(), once);
}

// "Lead vocal", "song", "songs" and "chips" in Hebrew; "guitar" in Arabic.
const QString kLeadVocal = QStringLiteral("\u05e9\u05d9\u05e8\u05d4 \u05e8\u05d0\u05e9\u05d9\u05ea");
const QString kSong = QStringLiteral("\u05e9\u05d9\u05e8");
const QString kSongs = QStringLiteral("\u05e9\u05d9\u05e8\u05d9\u05dd");
const QString kChips = QStringLiteral("\u05e6'\u05d9\u05e4\u05e1");
const QString kGuitar = QStringLiteral("\u063a\u064a\u062a\u0627\u0631");

TEST(PlainTextTest, FileNamesAndPathsReadInTheOrderTheyAreWritten)
{
    const struct {
        const char *name;
        QString written;
        bool misreadAsItIs;
    } cases[] = {
        {"Hebrew group", "Names Test_" + kLeadVocal + "_03-06_v001.wav", true},
        {"Arabic group", "Names Test_" + kGuitar + "_04-06_v001.wav", true},
        {"begins with a right-to-left letter", kLeadVocal + "_Names Test_03-06_v001.wav", true},
        {"right-to-left only", kSong + "_" + kLeadVocal, true},
        {"digits between right-to-left words", kSong + " 2 " + kLeadVocal + "_01-12.wav", true},
        {"Arabic digits", QStringLiteral("Mix_\u0663\u0660-\u0666\u0660_v1.aiff"), true},
        {"a vowel mark and an apostrophe",
         QStringLiteral("Mix_\u063a\u0650\u064a\u062a\u0627\u0631_") + kChips + "_01.wav", true},
        {"a path", "/Users/dana/Music/" + kSongs + " 2/Names Test_" + kLeadVocal + "_03-06.wav", true},
        {"a sentence carrying a path",
         "Saved to /tmp/" + kGuitar + "_01-02.wav because a file with that name is already there.", true},
        {"left to right only", "Names Test_Drums 2_03-06_v001.wav", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(bool(showsInWrittenOrder(c.written, c.written)), !c.misreadAsItIs) << c.name;
        EXPECT_TRUE(showsInWrittenOrder(inWrittenOrder(c.written), c.written)) << c.name;
    }
    EXPECT_EQ(inWrittenOrder("Names Test_Drums 2_03-06_v001.wav"), "Names Test_Drums 2_03-06_v001.wav")
        << "nothing added where nothing needs it";

    // Kept apart inside a sentence, whichever way the sentence would run.
    const auto quoted = [](const QString &name) { return QStringLiteral("\"%1\" contains a colon").arg(name); };
    EXPECT_FALSE(showsInWrittenOrder(quoted(kSongs + ":2"), quoted(kSongs + ":2")));
    EXPECT_TRUE(showsInWrittenOrder(quoted(inWrittenOrder(kSongs + ":2")), quoted(kSongs + ":2")));
}

TEST(PlainTextTest, AnyTextReadsInItsWrittenOrderWithOnlyIsolatesAdded)
{
    // Letters, digits and separators of both directions, marks, joiners, line
    // breaks, a letter beyond the first plane and every direction control.
    const QStringList alphabet{
        "a", "Z", " ", "_", "-", ".", "/", ":", "(", ")", "'", "\"", "%", "+", "#", ",", "0", "7", "\t", "\n",
        "\u05e9", "\u05e8", "\u05b8", "\u063a", "\u064a", "\u064e", "\u0660", "\u0663", "\u06f4", "\u07ca",
        QString::fromUcs4(U"\U0001E900"), "\u200c", "\u200e", "\u200f", "\u061c", "\u202a", "\u202b", "\u202c",
        "\u202d", "\u202e", "\u2066", "\u2067", "\u2068", "\u2069",
    };
    std::mt19937 random(20250301);
    std::uniform_int_distribution<qsizetype> letter(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 24);
    for (int round = 0; round < 2000; ++round) {
        QString written;
        for (int i = length(random); i > 0; --i) {
            written += alphabet.at(letter(random));
        }
        ASSERT_TRUE(showsInWrittenOrder(inWrittenOrder(written), written)) << "round " << round;
    }
}

} // namespace
} // namespace qv::test
