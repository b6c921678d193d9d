#include "model/filenametokenengine.h"
#include "support/testdata.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Dates render in the local time zone, so each test fixes it.
class FileNameTokenEngine : public testing::Test {
protected:
    void SetUp() override { useTimeZone("Europe/Berlin"); }

    static void useTimeZone(const char *zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

    // Song, stem Drums, 3 of 12, version 2, wav, 1 March 2025 10:00 in Berlin.
    static qv::TokenContext songContext()
    {
        qv::TokenContext context;
        context.projectName = QStringLiteral("Song");
        context.stemName = QStringLiteral("Drums");
        context.stemIndex = 3;
        context.totalStems = 12;
        context.bounceDate = QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);
        context.resolvedVersion = 2;
        return context;
    }

    static QString resolve(const QString &fileNameTemplate, const qv::TokenContext &context)
    {
        return qv::FileNameTokenEngine::resolve(fileNameTemplate, context);
    }

    // The next version in a folder holding these files.
    static qint64 nextVersionAmong(const QStringList &files, const char *fileNameTemplate,
                                   const qv::VersionReader::Known &known = {})
    {
        QTemporaryDir folder;
        for (const QString &name : files) {
            QFile file(folder.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        }
        return qv::FileNameTokenEngine::resolveVersion(folder.path(), QString::fromUtf8(fileNameTemplate), known);
    }

    const QString m_default = QStringLiteral("{Project}_{Stem}_{StemIndex}_{Date}_v{Version}");
};

TEST_F(FileNameTokenEngine, WorkedExamplesOfTheDefaultTemplate)
{
    const struct {
        const char *project;
        qint64 index;
        qint64 total;
        const char *expected;
    } cases[] = {
        {"Song", 3, 12, "Song_Drums_03-12_20250301_v002"},
        {"", 3, 12, "Drums_03-12_20250301_v002"},
        {"Song", 7, 120, "Song_Drums_007-120_20250301_v002"},
        {"Song", 0, 12, "Song_Drums20250301_v002"},
        {"Song", 3, 0, "Song_Drums20250301_v002"},
        {"Song", 12, 5, "Song_Drums_12-05_20250301_v002"},
        {"Song", 1, 1, "Song_Drums_01-01_20250301_v002"},
        {"Song", 5, 1000, "Song_Drums_0005-1000_20250301_v002"},
    };
    for (const auto &[project, index, total, expected] : cases) {
        qv::TokenContext context = songContext();
        context.projectName = QString::fromUtf8(project);
        context.stemIndex = index;
        context.totalStems = total;
        EXPECT_EQ(resolve(m_default, context), QString::fromUtf8(expected));
    }
}

TEST_F(FileNameTokenEngine, EveryStandardToken)
{
    qv::TokenContext context = songContext();
    context.artistName = QStringLiteral("Ann");
    context.format = qv::AudioFormat::aiff;
    context.sampleRate = qv::SampleRate::sr44100;
    context.bitDepth = qv::BitDepth::thirtyTwo;
    context.bounceMode = qv::BounceMode::realTime;
    context.resolvedVersion = 1234;
    context.bounceDate = QDateTime(QDate(2025, 3, 1), QTime(13, 4, 5), Qt::UTC);
    EXPECT_EQ(resolve(QStringLiteral("{Artist} {Project} {Stem} {StemIndex} {Date} {DateTime} {Version} {Format} "
                                     "{SampleRate} {BitDepth} {BounceMode}"),
                      context),
              QStringLiteral("Ann Song Drums 03-12 20250301 20250301_140405 1234 AIFF 44.1k 32bit RealTime"));

    const struct {
        qv::SampleRate rate;
        qv::BitDepth depth;
        qv::AudioFormat format;
        qv::BounceMode mode;
        const char *expected;
    } spellings[] = {
        {qv::SampleRate::sr48000, qv::BitDepth::sixteen, qv::AudioFormat::wav, qv::BounceMode::offline,
         "48k_16bit_WAV_Offline"},
        {qv::SampleRate::sr88200, qv::BitDepth::twentyFour, qv::AudioFormat::mp3, qv::BounceMode::offline,
         "88.2k_24bit_MP3_Offline"},
        {qv::SampleRate::sr96000, qv::BitDepth::twentyFour, qv::AudioFormat::wav, qv::BounceMode::realTime,
         "96k_24bit_WAV_RealTime"},
    };
    for (const auto &[rate, depth, format, mode, expected] : spellings) {
        context.sampleRate = rate;
        context.bitDepth = depth;
        context.format = format;
        context.bounceMode = mode;
        EXPECT_EQ(resolve(QStringLiteral("{SampleRate}_{BitDepth}_{Format}_{BounceMode}"), context),
                  QString::fromUtf8(expected));
    }
}

TEST_F(FileNameTokenEngine, DatesFollowTheLocalTimeZone)
{
    qv::TokenContext context = songContext();
    context.bounceDate = QDateTime(QDate(2025, 2, 28), QTime(12, 30), Qt::UTC);
    const QString dates = QStringLiteral("{Date} {DateTime}");

    useTimeZone("Pacific/Auckland");
    EXPECT_EQ(resolve(dates, context), QStringLiteral("20250301 20250301_013000"));
    useTimeZone("UTC");
    EXPECT_EQ(resolve(dates, context), QStringLiteral("20250228 20250228_123000"));
    useTimeZone("America/Los_Angeles");
    EXPECT_EQ(resolve(dates, context), QStringLiteral("20250228 20250228_043000"));
}

TEST_F(FileNameTokenEngine, EmptyTokensTakeOneSeparatorOnEachSide)
{
    qv::TokenContext context = songContext();
    context.projectName.clear();
    const struct {
        const char *fileNameTemplate;
        const char *expected;
    } cases[] = {
        {"A_{Artist}_B", "AB"},
        {"{Artist} - {Stem}", "- Drums"},
        {"{Artist}__{Stem}", "_Drums"},
        {"{Stem}-{Project}-{Project}-x", "Drumsx"},
        {"{Stem}\t{Artist}\u3000mix", "Drumsmix"},
        {"{Stem}_{Stem}", "Drums_Drums"},
        {"{stem}_{Foo}_{Custom:}", "{stem}_{Foo}_{Custom-}"},
        {"{Stem}_-{Project}", "Drums_"},
    };
    for (const auto &[fileNameTemplate, expected] : cases) {
        EXPECT_EQ(resolve(QString::fromUtf8(fileNameTemplate), context), QString::fromUtf8(expected))
            << fileNameTemplate;
    }
    // A value put in earlier loses its neighbouring separator to a later removal.
    context.artistName = QStringLiteral("Ann-");
    EXPECT_EQ(resolve(QStringLiteral("{Artist}{Project}{Stem}"), context), QStringLiteral("AnnDrums"));
}

TEST_F(FileNameTokenEngine, CustomFieldsAreLookedUpExactly)
{
    qv::TokenContext context = songContext();
    const QString fileNameTemplate = QStringLiteral("{Project}_{Custom:client}_{Stem}");
    EXPECT_EQ(resolve(fileNameTemplate, context), QStringLiteral("Song__Drums"));
    context.customFields = {{QStringLiteral("client"), QStringLiteral("A/B")},
                            {QStringLiteral("Mix Engineer"), QStringLiteral("Bo")},
                            {QStringLiteral("other"), QStringLiteral("{Custom:client}")}};
    EXPECT_EQ(resolve(fileNameTemplate, context), QStringLiteral("Song_A-B_Drums"));
    EXPECT_EQ(resolve(QStringLiteral("{Custom:Mix Engineer}_{Custom:CLIENT}_{Custom:other}"), context),
              QStringLiteral("Bo__{Custom-client}"));
}

TEST_F(FileNameTokenEngine, NamesNeverHoldPathCharactersOrOuterBlanks)
{
    qv::TokenContext context = songContext();
    context.stemName = QStringLiteral("Gtr: L/R \\ DI");
    EXPECT_EQ(resolve(QStringLiteral("  {Stem} \n"), context), QStringLiteral("Gtr- L-R - DI"));
    context.projectName = QStringLiteral("../../etc");
    EXPECT_EQ(resolve(QStringLiteral("{Project}"), context), QStringLiteral("..-..-etc"));
}

TEST_F(FileNameTokenEngine, EmptyOrDotsOnlyResultFallsBackToStemAndSeconds)
{
    qv::TokenContext context = songContext();
    context.projectName.clear();
    context.stemName = QStringLiteral("Vox/Lead");
    context.bounceDate = QDateTime::fromMSecsSinceEpoch(1'740'819'600'900, Qt::UTC);
    // A name of dots alone names a folder or nothing that shows.
    for (const char *fileNameTemplate : {"{Artist}", "   ", "{Project} {Artist}", "", ".", "..", " {Artist}... "}) {
        EXPECT_EQ(resolve(QString::fromUtf8(fileNameTemplate), context), QStringLiteral("Quaverlay_Vox-Lead_1740819600"))
            << fileNameTemplate;
    }
}

TEST_F(FileNameTokenEngine, NextVersionFromTheFolder)
{
    const QString folder = qv::test::testDataPath(QStringLiteral("versions"));
    EXPECT_EQ(qv::FileNameTokenEngine::resolveVersion(folder, m_default), 8);
    EXPECT_EQ(qv::FileNameTokenEngine::resolveVersion(folder, QStringLiteral("{Stem}_{Date}")), 1);
    EXPECT_EQ(qv::FileNameTokenEngine::resolveVersion(folder, QStringLiteral("{Stem}_v{Version}_{Version}")), 1);
    EXPECT_EQ(qv::FileNameTokenEngine::resolveVersion(folder, QStringLiteral("{Stem}.v{Version}")), 1);
    EXPECT_EQ(qv::FileNameTokenEngine::resolveVersion(folder, QStringLiteral("Song_{Stem}_{StemIndex}_{Date}_v{Version}.wav")),
              8);
    EXPECT_EQ(qv::FileNameTokenEngine::resolveVersion(folder, QStringLiteral("Song_Drums_{StemIndex}_{Date}_v{Version}")),
              3);

    QTemporaryDir empty;
    EXPECT_EQ(qv::FileNameTokenEngine::resolveVersion(empty.path(), m_default), 1);
    EXPECT_EQ(qv::FileNameTokenEngine::resolveVersion(empty.filePath(QStringLiteral("missing")), m_default), 1);
    EXPECT_EQ(qv::FileNameTokenEngine::resolveVersion(QString(), m_default), 1);
}

TEST_F(FileNameTokenEngine, VersionSeesNamesWhoseEmptyTokensWereRemoved)
{
    // Each file is what resolve made of the template with the tokens that may
    // be empty left empty.
    const struct {
        const char *fileNameTemplate;
        const char *file;
        qint64 next;
    } cases[] = {
        {"{Artist}_{Stem}_v{Version}", "Drums_v001.wav", 2},
        {"{Stem}_{Artist}_v{Version}", "Drumsv003.wav", 4},
        {"{Artist}_{Project}_{Stem}_v{Version}", "Drums_v004.wav", 5},
        {"{Project}_{Stem}_{StemIndex}_v{Version}", "Song_Drums_v005.wav", 6},
        {"{Stem}_{Custom:client}_v{Version}", "Drums__v006.wav", 7},
        {"{Stem} - {Artist} - v{Version}", "Pad -- v009.wav", 10},
        {"v{Version}_{Artist}", "v011.wav", 12},
        // Unknown tokens stay in the name, so they are never empty.
        {"{Stem}_{Foo}_v{Version}", "Drums__v001.wav", 1},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.fileNameTemplate);
        QTemporaryDir folder;
        QFile file(folder.filePath(QString::fromUtf8(testCase.file)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(qv::FileNameTokenEngine::resolveVersion(folder.path(), QString::fromUtf8(testCase.fileNameTemplate)),
                  testCase.next);
    }
}

TEST_F(FileNameTokenEngine, VersionCountsHiddenEntriesAndFolders)
{
    // Hidden v009 and a folder v011 count; v2 (the version is written with
    // three digits at least), digits beyond 64 bits, the largest 64-bit
    // number and names without digits do not.
    EXPECT_EQ(qv::FileNameTokenEngine::resolveVersion(qv::test::testDataPath(QStringLiteral("versions-mixed")), m_default),
              12);
}

TEST_F(FileNameTokenEngine, VersionPatternEscapesTheTemplateText)
{
    QTemporaryDir folder;
    for (const char *name : {"Mix (final)+_v004.wav", "Mix Xfinal)+_v090.wav", "Song[1]_v007"}) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(qv::FileNameTokenEngine::resolveVersion(folder.path(), QStringLiteral("Mix (final)+_v{Version}")), 5);
    EXPECT_EQ(qv::FileNameTokenEngine::resolveVersion(folder.path(), QStringLiteral("Song[1]_v{Version}")), 8);
    EXPECT_EQ(qv::FileNameTokenEngine::resolveVersion(folder.path(), QStringLiteral("{Song[1]_v{Version}")), 1);
}

TEST_F(FileNameTokenEngine, VersionIsReadWhereTheTemplateWroteIt)
{
    const struct {
        const char *why;
        const char *fileNameTemplate;
        QStringList files;
        qint64 next;
    } cases[] = {
        {"a project's own \"_v1\" is no version", "{Project}_{Stem}_{StemIndex}_{Date}_v{Version}",
         {"Mix_v1_Drums_01-02_20250301_v001.wav", "Mix_v1_Vox_v2_02-02_20250301_v001.wav",
          "Mix_v1_Drums_01-02_20250302_v002.wav"},
         3},
        {"nor a group's \"_v2\"", "{Project}_{Stem}_{StemIndex}_{Date}_v{Version}",
         {"Mix_Vox_v2_01-01_20250301_v001.wav"}, 2},
        {"a version before the stem", "{Project}_v{Version}_{Stem}", {"Song v2_v007_Vox_v2.wav"}, 8},
        {"\"/\" in the template is written as \"-\"", "{Project}/{Stem}_v{Version}", {"Mix-Drums_v004.wav"}, 5},
        {"a project's digits right before the version: the higher reading counts", "{Project}{Version}",
         {"2024001.wav", "007003.wav"}, 2024002},
        {"a four-digit version has no leading zero", "{Project}{Version}", {"0999.wav", "Mix0999.wav"}, 1000},
        {"a name repeated in its batch, a cut-short file, another extension", "{Stem}_v{Version}",
         {"Drums_v001 2.wav", "Drums_v002 (incomplete).wav", "Bass_v003.aif"}, 4},
        {"blanks trimmed off the ends", " {Artist} v{Version} ", {"v005.wav", "Jo v006.wav"}, 7},
        {"blanks beside a removable token", "{StemIndex} - {Date}_v{Version}",
         {"01-02 - 20250301_v004.wav", "- 20250301_v002.wav"}, 5},
        {"two readings: the larger counts", "{Project}_v{Version}_{Stem}", {"Mix_v001_Take_v005_x.wav"}, 6},
        {"names the template does not write", "{Stem}_v{Version}",
         {"Drums_v009_old.wav", "Drums_v2.wav", "Drums_v000.wav", "Drums_v0012.wav", "Drums_v.wav"}, 1},
        {"unknown tokens are text", "{Stem}_{Foo}_v{Version}", {"Drums_{Foo}_v004.wav", "Drums_x_v009.wav"}, 5},
        {"audio settings and a date and time", "{Stem}_{Format}_{SampleRate}_{BitDepth}_{BounceMode}_{DateTime}_v{Version}",
         {"Drums_AIFF_88.2k_16bit_RealTime_20250301_120000_v003.wav", "Drums_FLAC_88.2k_16bit_RealTime_20250301_120000_v009.wav"},
         4},
        {"index and total share their width", "{StemIndex}{Version}_{Stem}", {"01-02007_Drums.wav", "01-111234_Drums.wav"},
         1235},
        {"{Version} in a custom field's key is never in the name", "{Custom:x{Version}}_{Stem}_v{Version}",
         {"_Drums_v004.wav"}, 1},
        {"{Version} after a brace that closes nothing", "{Custom:{Version}_{Stem}", {"{Custom-007_Drums.wav"}, 8},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(nextVersionAmong(testCase.files, testCase.fileNameTemplate), testCase.next) << testCase.why;
    }
}

TEST_F(FileNameTokenEngine, AGroupsOwnNamesReadExactlyBeforeAnyOther)
{
    const auto group = [](const QString &project, const QString &stem) {
        qv::TokenContext context;
        context.projectName = project;
        context.stemName = stem;
        return context;
    };
    const struct {
        const char *why;
        const char *fileNameTemplate;
        QList<qv::TokenContext> groups;
        QStringList files;
        qint64 next;
    } cases[] = {
        {"the project's digits before the version", "{Project}{Version}", {group("2024", "Drums")},
         {"2024001.wav", "2024009.wav", "2024010.wav"}, 11},
        {"another project's name is read freely: the higher counts", "{Project}{Version}", {group("2024", "Drums")},
         {"2024001.wav", "007003.wav"}, 7004},
        {"a project named like a version", "{Project}_{Version}_{Stem}_{Date}", {group("1000", "Drums")},
         {"1000_001_Drums_20250301.wav", "1000_1001_Drums_20250302.wav"}, 1002},
        {"a project of digits against the version", "{Project}{Version}{Stem}_{Date}", {group("001", "Drums")},
         {"001001Drums_20250301.wav", "001002Drums_20250302.wav"}, 3},
        {"a group whose name starts with a combining mark", "e{Stem}_v{Version}_{Date}", {group("Song", "\u0301x")},
         {"e\u0301x_v002_20250301.wav"}, 3},
        {"a group renamed since: any stem", "{Project}_{Version}_{Stem}_{Date}", {group("1000", "Drums")},
         {"1000_004_Old_20250301.wav"}, 5},
        {"two groups write one name: the lower reading", "{Stem}{Version}_{Date}",
         {group("Song", ""), group("Song", "1000")}, {"001_20250301.wav", "1000001_20250301.wav"}, 2},
        {"a project named \"{Version}\" shows the version twice", "{Project}{Version}", {group("{Version}", "Drums")},
         {"001001.wav"}, 2},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(nextVersionAmong(testCase.files, testCase.fileNameTemplate, {testCase.groups, {}}), testCase.next)
            << testCase.why;
    }
}

} // namespace
