#include "model/keywordgrouping.h"

#include <gtest/gtest.h>

namespace {

qv::ImportedTrack track(const QString &name, bool muted = false, bool realTime = false)
{
    qv::ImportedTrack result;
    result.id = QUuid::createUuid();
    result.name = name;
    result.isMuted = muted;
    result.requiresRealTimeBounce = realTime;
    return result;
}

// The group a lone unmuted track of this name lands in, empty for none.
QString categoryOf(const QString &name)
{
    const QList<qv::StemGroup> groups = qv::suggestGroups({track(name)});
    return groups.isEmpty() ? QString() : groups.first().name;
}

} // namespace

TEST(KeywordGrouping, RealWorldTrackNames)
{
    const struct {
        const char *name;
        const char *category;
    } cases[] = {
        {"Kick In", "Drums"},
        {"KIK SUB", "Drums"},
        {"Snare Top", "Drums"},
        {"SNR btm", "Drums"},
        {"HiHat", "Drums"},
        {"OH L", "Drums"},
        {"Oh L", "Drums"},
        {"Room Mics", "Drums"},
        {"RM mono", "Drums"},
        {"Floor Tom", "Drums"},
        {"Bottom End", "Drums"}, // "tom" inside a longer word
        {"Perc Loop", "Drums"},
        {"Bass Drum", "Drums"},
        {"Ohm", ""},
        {"Farm Noise", "FX"}, // "rm" counts only as a whole word
        {"Sub Bass 808", "Sub Bass"},
        {"Bass DI", "Bass"},
        {"Subtle Pad", "Bass"},
        {"BGV Stack", "BKG Vocals"},
        {"Ooh Pad", "BKG Vocals"},
        {"bkg vox 2", "BKG Vocals"},
        {"Backing BGV", ""},
        {"AC 1", "Guitars"},
        {"ac rhythm", "Guitars"},
        {"Ac\tChord", "Guitars"},
        {"Acoustic", ""},
        {"ELG Crunch", "Guitars"},
        {"El Gtr Solo", "Guitars"},
        {"Gtr Amp", "Guitars"},
        {"Lead Guitar", "Guitars"},
        {"Digital Lead", "Guitars"},
        {"Rhodes", "Keys"},
        {"Deep Texture", "Keys"},
        {"Juno Arp", "Keys"},
        {"Lead Vox", "Vocals"},
        {"Harmony 3", "Vocals"},
        {"Ad Lib", "Vocals"},
        {"Cello Section", "Strings"},
        {"Orch Hits", "Strings"},
        {"Alto Sax", "Brass"},
        {"French Horn", "Brass"},
        {"Riser 1", "FX"},
        {"Atmo", "FX"},
        {"Click", ""},
        {"Audio 14", ""},
        {"", ""},
    };
    for (const auto &[name, category] : cases) {
        EXPECT_EQ(categoryOf(QString::fromUtf8(name)), QString::fromUtf8(category)) << name;
    }
}

TEST(KeywordGrouping, LowerCasesUnicodeAndKeepsWholeWordsUnicodeAware)
{
    EXPECT_EQ(categoryOf(QStringLiteral("KICK \u00C4")), QStringLiteral("Drums"));
    EXPECT_EQ(categoryOf(QStringLiteral("\u0130NTRO PIANO")), QStringLiteral("Keys"));
    // A letter outside ASCII is part of the word: no boundary between "oh" and it.
    EXPECT_EQ(categoryOf(QStringLiteral("oh\u00E9")), QString());
    EXPECT_EQ(categoryOf(QStringLiteral("\u00E9 oh")), QStringLiteral("Drums"));
}

TEST(KeywordGrouping, NothingToSuggest)
{
    EXPECT_TRUE(qv::suggestGroups({}).isEmpty());
    EXPECT_TRUE(qv::suggestGroups({track(QStringLiteral("Kick"), true), track(QStringLiteral("Vox"), true)}).isEmpty());
}

TEST(KeywordGrouping, GroupsComeOutInCategoryOrderWithFixedPositions)
{
    const QList<qv::StemGroup> groups = qv::suggestGroups({
        track(QStringLiteral("Lead Vox"), false, true),
        track(QStringLiteral("Kick")),
        track(QStringLiteral("Kick"), true),
        track(QStringLiteral("Riser")),
        track(QStringLiteral("Snare")),
        track(QStringLiteral("Kick")),
        track(QStringLiteral("Vox Double")),
        track(QStringLiteral("Click")),
    });
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].name, QStringLiteral("Drums"));
    EXPECT_EQ(groups[0].order, 0);
    // Input order, a name on two unmuted tracks listed twice, the muted one left out.
    EXPECT_EQ(groups[0].trackNames,
              QStringList({QStringLiteral("Kick"), QStringLiteral("Snare"), QStringLiteral("Kick")}));
    EXPECT_FALSE(groups[0].requiresRealTimeBounce);
    EXPECT_EQ(groups[1].name, QStringLiteral("Vocals"));
    EXPECT_EQ(groups[1].order, 6);
    EXPECT_EQ(groups[1].trackNames, QStringList({QStringLiteral("Lead Vox"), QStringLiteral("Vox Double")}));
    EXPECT_TRUE(groups[1].requiresRealTimeBounce);
    EXPECT_EQ(groups[2].name, QStringLiteral("FX"));
    EXPECT_EQ(groups[2].order, 9);
    for (const qv::StemGroup &group : groups) {
        EXPECT_FALSE(group.id.isNull());
        EXPECT_FALSE(group.exportSettings || group.fileNameTemplate || group.notes);
    }
    EXPECT_NE(groups[0].id, groups[1].id);
}

TEST(KeywordGrouping, EveryCategoryInOutputOrder)
{
    QList<qv::ImportedTrack> tracks;
    for (const char *name : {"Riser", "Trumpet", "Violin", "Vocal", "Piano", "Guitar", "BGV", "Bass", "Drum", "Sub Bass"}) {
        tracks.append(track(QString::fromUtf8(name)));
    }
    QStringList names;
    QList<qint64> orders;
    for (const qv::StemGroup &group : qv::suggestGroups(tracks)) {
        names.append(group.name);
        orders.append(group.order);
    }
    EXPECT_EQ(names, QStringList({QStringLiteral("Drums"), QStringLiteral("Sub Bass"), QStringLiteral("Bass"),
                                  QStringLiteral("Guitars"), QStringLiteral("Keys"), QStringLiteral("BKG Vocals"),
                                  QStringLiteral("Vocals"), QStringLiteral("Strings"), QStringLiteral("Brass"),
                                  QStringLiteral("FX")}));
    EXPECT_EQ(orders, QList<qint64>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}
