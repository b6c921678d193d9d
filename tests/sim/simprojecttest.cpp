#include "platform/sim/simproject.h"

#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

using qv::SimProject;

TEST(SimProject, DemoHasTheTracksTheSimulationNeeds)
{
    const SimProject demo = SimProject::demo();
    EXPECT_EQ(demo.name, QStringLiteral("Midnight Drive"));
    EXPECT_EQ(demo.folder, QDir::home().filePath(QStringLiteral("Music/Logic/Midnight Drive")));
    EXPECT_EQ(demo.packagePath(), demo.folder + QStringLiteral("/Midnight Drive.logicx"));
    EXPECT_EQ(demo.logicVersion, QStringLiteral("11.1.2"));
    ASSERT_EQ(demo.tracks.size(), 24u);

    QSet<double> tones;
    QSet<QString> names;
    int muted = 0, off = 0, withAlternatives = 0, stacked = 0, sharedNames = 0;
    for (const auto &track : demo.tracks) {
        tones.insert(track.toneHz);
        sharedNames += names.contains(track.name);
        names.insert(track.name);
        muted += track.muted;
        off += !track.on;
        withAlternatives += !track.alternatives.isEmpty();
        stacked += !track.stackParent.isEmpty();
    }
    EXPECT_EQ(tones.size(), 24) << "every track needs its own tone";
    EXPECT_EQ(muted, 1);
    EXPECT_EQ(off, 1);
    EXPECT_EQ(sharedNames, 1);
    EXPECT_GE(withAlternatives, 1);
    EXPECT_GE(stacked, 1);
}

TEST(SimProject, ReadsDefaultsAndAbsoluteFolders)
{
    QString error;
    const auto project = SimProject::fromJson(
        R"({"name": "Song", "folder": "/music/a/../Song", "logicVersion": "10.8",
            "tracks": [{"name": "Vox", "toneHz": 330.5}]})",
        &error);
    ASSERT_TRUE(project) << error.toStdString();
    EXPECT_EQ(project->folder, QStringLiteral("/music/Song"));
    ASSERT_EQ(project->tracks.size(), 1u);
    const auto &track = project->tracks.front();
    EXPECT_EQ(track.kind, QStringLiteral("audio"));
    EXPECT_FALSE(track.muted);
    EXPECT_TRUE(track.on);
    EXPECT_TRUE(track.alternatives.isEmpty());
    EXPECT_TRUE(track.stackParent.isEmpty());
    EXPECT_EQ(track.toneHz, 330.5);
}

TEST(SimProject, RejectsBadDescriptionsWithTheReason)
{
    const QString head = QStringLiteral(R"("name": "Song", "folder": "/m", "logicVersion": "11.0")");
    const struct {
        QString json;
        QString reason;
    } cases[] = {
        {QStringLiteral("[1]"), QStringLiteral("not a JSON object: the file holds a list")},
        {QStringLiteral("{ not json"), QStringLiteral("not valid JSON: ")},
        {QStringLiteral("1"), QStringLiteral("not valid JSON: ")},
        {QStringLiteral(R"({"folder": "/m", "logicVersion": "11", "tracks": []})"), QStringLiteral("project: \"name\"")},
        {QStringLiteral(R"({"name": "a/b", "folder": "/m", "logicVersion": "11", "tracks": []})"), QStringLiteral("must not contain")},
        {QStringLiteral(R"({"name": "S", "folder": "rel", "logicVersion": "11", "tracks": []})"), QStringLiteral("absolute path")},
        {QStringLiteral("{%1}").arg(head), QStringLiteral("\"tracks\" must be a list")},
        {QStringLiteral(R"({%1, "tracks": [{"toneHz": 1}]})").arg(head), QStringLiteral("track 1: \"name\"")},
        {QStringLiteral(R"({%1, "tracks": [{"name": "A"}]})").arg(head), QStringLiteral("track 1: \"toneHz\"")},
        {QStringLiteral(R"({%1, "tracks": [{"name": "A", "toneHz": -2}]})").arg(head), QStringLiteral("track 1: \"toneHz\"")},
        {QStringLiteral(R"({%1, "tracks": [{"name": "A", "toneHz": 1, "kind": "midi"}]})").arg(head), QStringLiteral("\"kind\" must be one of")},
        {QStringLiteral(R"({%1, "tracks": [{"name": "A", "toneHz": 1, "muted": 1}]})").arg(head), QStringLiteral("\"muted\" must be true or false")},
        {QStringLiteral(R"({%1, "tracks": [{"name": "A", "toneHz": 1, "alternatives": [3]}]})").arg(head), QStringLiteral("\"alternatives\"")},
        {QStringLiteral(R"({%1, "tracks": [{"name": "A", "toneHz": 1}, {"name": "B", "toneHz": 2, "stackParent": "C"}]})").arg(head),
         QStringLiteral("track 2: no track named \"C\"")},
        {QStringLiteral(R"({%1, "tracks": [{"name": "A", "toneHz": 1, "kind": "stack", "stackParent": "A"}]})").arg(head),
         QStringLiteral("track 1: \"stackParent\" names the track itself")},
        {QStringLiteral(R"({%1, "tracks": [{"name": "A", "toneHz": 1}, {"name": "B", "toneHz": 2, "stackParent": "A"}]})").arg(head),
         QStringLiteral("track 2: \"A\" named by \"stackParent\" is not a stack")},
        {QStringLiteral(R"({%1, "tracks": [{"name": "A", "toneHz": 0}]})").arg(head), QStringLiteral("track 1: \"toneHz\"")},
        {QStringLiteral(R"({%1, "tracks": [{"name": "A", "toneHz": 24000}]})").arg(head),
         QStringLiteral("track 1: \"toneHz\" must be above 0 and below 24000")},
        {QStringLiteral(R"({%1, "tracks": [{"name": "A", "toneHz": 1e23}]})").arg(head), QStringLiteral("track 1: \"toneHz\"")},
        {QStringLiteral(R"({%1, "tracks": [{"name": "A", "toneHz": 1e308}]})").arg(head), QStringLiteral("track 1: \"toneHz\"")},
    };
    for (const auto &testCase : cases) {
        QString error;
        EXPECT_FALSE(SimProject::fromJson(testCase.json.toUtf8(), &error)) << testCase.json.toStdString();
        EXPECT_TRUE(error.contains(testCase.reason)) << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("no error occurred"))) << error.toStdString();
    }
}

TEST(SimProject, TakesStacksAndTheWholeAudibleRange)
{
    QString error;
    const auto project = SimProject::fromJson(
        R"({"name": "Song", "folder": "/m", "logicVersion": "11.0",
            "tracks": [{"name": "Kick", "toneHz": 20}, {"name": "Kick", "kind": "stack", "toneHz": 23999.5},
                       {"name": "Sub", "toneHz": 0.5, "stackParent": "Kick"}]})",
        &error);
    ASSERT_TRUE(project) << error.toStdString();
    EXPECT_EQ(project->tracks.back().stackParent, QStringLiteral("Kick"));
    EXPECT_EQ(project->tracks[1].toneHz, 23999.5);
}

TEST(SimProject, ReportsAnUnreadableFile)
{
    QString error;
    EXPECT_FALSE(SimProject::load(QStringLiteral("/nonexistent/project.json"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("cannot read /nonexistent/project.json")));
}
