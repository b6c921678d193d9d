#include "automation/logicversiondetector.h"
#include "automation/trackimporter.h"
#include "platform/inlineexecutor.h"
#include "platform/strandexecutor.h"
#include "simcontrollertest.h"
#include "support/holdingexecutor.h"
#include "support/logcapture.h"

#include <QSet>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using qv::ImportState;

namespace {

class TrackImporterTest : public qv::test::SimControllerTest {
protected:
    TrackImporterTest()
    {
        QObject::connect(&importer, &qv::TrackImporter::stateChanged, [this] { states.push_back(importer.state().kind()); });
    }

    QList<qv::ImportedTrack> import()
    {
        QList<qv::ImportedTrack> result;
        importer.importTracks([&](const QList<qv::ImportedTrack> &tracks) { result = tracks; });
        return result;
    }

    // Adds a row to the open project's track list, described as given, with
    // checkboxes of the given values (-1 for none).
    qv::SimNode &addRow(const QString &description, qint64 mute = 0, qint64 onOff = 1)
    {
        qv::SimNode &header = world.node(world.logic.tracksWindow()->header());
        qv::SimNode &row = build.add(header, QStringLiteral("AXLayoutItem")).set(QStringLiteral("AXDescription"), description);
        for (const auto &[label, value] : {std::pair{QStringLiteral("On/Off"), onOff}, std::pair{QStringLiteral("Mute"), mute}}) {
            if (value >= 0) {
                build.add(row, QStringLiteral("AXCheckBox")).set(QStringLiteral("AXDescription"), label).set(QStringLiteral("AXValue"), value);
            }
        }
        return row;
    }

    void clearRows()
    {
        const std::vector<quint64> rows = world.node(world.logic.tracksWindow()->header()).children();
        for (const quint64 row : rows) {
            world.mac.tree().destroy(row);
        }
    }

    qv::InlineExecutor automation;
    qv::InlineExecutor gui;
    qv::LogicVersionDetector detector{world.mac.workspace(), world.mac.bundleInfo()};
    qv::TrackImporter importer{controller, detector, automation, gui};
    qv::test::LogCapture logs{&world.clock};
    std::vector<ImportState::Kind> states;
};

class TrackImporterWithoutLogicTest : public TrackImporterTest {
protected:
    TrackImporterWithoutLogicTest()
    {
        world.logic.quit();
        world.mac.resetCounters();
    }
};

TEST_F(TrackImporterTest, ImportsTheDemoProject)
{
    EXPECT_EQ(importer.state().kind(), ImportState::Kind::idle);
    const QList<qv::ImportedTrack> tracks = import();

    EXPECT_EQ(states, (std::vector{ImportState::Kind::importing, ImportState::Kind::success}));
    EXPECT_EQ(importer.state().tracks(), tracks);
    EXPECT_EQ(importer.detectedProjectName(), QStringLiteral("Midnight Drive"));
    EXPECT_EQ(logs.messages(),
              (QStringList{
                  QStringLiteral("[TrackImporter] importTracks() entered. Logic running: true"),
                  QStringLiteral("[TrackImporter] Project name via AX: 'Midnight Drive'"),
                  QStringLiteral("[TrackImporter] Enumerating tracks via AX..."),
                  QStringLiteral("[AX] Parsed 24 tracks from Tracks header (24 children total)"),
                  QStringLiteral("[TrackImporter] AX enumeration returned 24 tracks: [\"Drums\", \"Kick\", \"Snare\", "
                                 "\"Hi-Hat\", \"Toms\", \"Overheads\", \"Room Mics\", \"Bass DI\", \"Bass Amp\", \"Synth Bass\"]"),
              }));

    ASSERT_EQ(tracks.size(), 24);
    const auto &project = world.logic.project().tracks;
    QSet<QUuid> ids;
    for (qsizetype index = 0; index < tracks.size(); ++index) {
        const qv::ImportedTrack &track = tracks[index];
        const qv::SimTrack &source = project[std::size_t(index)];
        EXPECT_EQ(track.name, source.name);
        EXPECT_EQ(track.logicIndex, index + 1);
        EXPECT_EQ(track.isMuted, source.muted || !source.on) << source.name.toStdString();
        EXPECT_EQ(track.hasAlternatives, !source.alternatives.isEmpty()) << source.name.toStdString();
        EXPECT_EQ(track.type, qv::TrackType::audio);
        EXPECT_FALSE(track.stackParent);
        EXPECT_FALSE(track.hasNoOutput);
        EXPECT_FALSE(track.requiresRealTimeBounce);
        ids.insert(track.id);
    }
    EXPECT_EQ(ids.size(), 24) << "tracks sharing a name keep their own ids";
    EXPECT_NE(import().front().id, tracks.front().id) << "every import makes new ids";
}

TEST_F(TrackImporterWithoutLogicTest, FailsWhenLogicIsNotRunning)
{
    EXPECT_TRUE(import().isEmpty());
    EXPECT_EQ(states, (std::vector{ImportState::Kind::importing, ImportState::Kind::failure}));
    EXPECT_EQ(importer.state().error(), qv::AppError(qv::AppError::Kind::logicNotRunning));
    EXPECT_EQ(logs.messages(), (QStringList{QStringLiteral("[TrackImporter] importTracks() entered. Logic running: false"),
                                            QStringLiteral("[TrackImporter] FAIL: Logic not running")}));
    EXPECT_EQ(world.mac.counters().accessibilityCalls, 0u);
}

TEST_F(TrackImporterTest, FailsWithoutAProjectWindow)
{
    world.logic.closeProject();
    EXPECT_TRUE(import().isEmpty());
    EXPECT_EQ(importer.state().error(), qv::AppError(qv::AppError::Kind::noProjectOpen));
    EXPECT_EQ(importer.detectedProjectName(), QString());
    EXPECT_EQ(logs.messages().mid(1), (QStringList{QStringLiteral("[TrackImporter] Project name via AX: ''"),
                                                   QStringLiteral("[TrackImporter] FAIL: no Logic project window found via AX")}));
}

TEST_F(TrackImporterTest, AnUntrustedProcessSeesNoProject)
{
    world.mac.configure([](qv::SimKnobs &k) { k.trusted = false; });
    EXPECT_TRUE(import().isEmpty());
    EXPECT_EQ(importer.state().error(), qv::AppError(qv::AppError::Kind::noProjectOpen));
}

TEST_F(TrackImporterTest, ATitleOfOnlyTheSuffixNamesNoProject)
{
    world.logic.closeProject();
    build.window(QStringLiteral(" - Tracks"));
    build.window(QStringLiteral("Song - Tracks ")).set(QStringLiteral("AXTitle"), QStringLiteral("Song - tracks"));
    EXPECT_EQ(importer.projectNameFromTracksWindow(), QString());
    import();
    EXPECT_EQ(importer.state().error(), qv::AppError(qv::AppError::Kind::noProjectOpen));
}

TEST_F(TrackImporterTest, RowsAreReadFromLogicsFirstWindowOnly)
{
    world.mac.createWindow(world.logicPid(), {QStringLiteral("Mixer"), QStringLiteral("AXStandardWindow"), {}, true, false});
    EXPECT_EQ(importer.projectNameFromTracksWindow(), QStringLiteral("Midnight Drive"));
    EXPECT_TRUE(import().isEmpty());
    EXPECT_EQ(importer.state(), ImportState::success({}));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX] Could not find Tracks header group in window hierarchy")));
}

TEST_F(TrackImporterTest, FindsTheHeaderDownToDepthEightOfTheWindow)
{
    for (const auto &[nesting, found] : {std::pair{2, true}, std::pair{3, false}}) {
        world.logic.closeProject();
        world.logic.configure([nesting = nesting](qv::SimLogicKnobs &k) { k.layout.extraNesting = nesting; });
        world.logic.openProject();
        EXPECT_EQ(import().size(), found ? 24 : 0) << "extra nesting " << nesting;
    }
}

TEST_F(TrackImporterTest, ParsesRowDescriptionsByTheirGrammar)
{
    clearRows();
    struct Row {
        QString description;
        std::optional<QString> name;
        qint64 index = 0;
    };
    const Row rows[] = {
        {QStringLiteral("Track 7 “Lead Vox”"), QStringLiteral("Lead Vox"), 7},
        {QStringLiteral("Track 7 \"Lead Vox\""), std::nullopt},
        {QStringLiteral("Track “No Number”"), QStringLiteral("No Number"), 0},
        {QStringLiteral("Track 12 “The “Big” One”"), QStringLiteral("The “Big” One"), 12},
        {QStringLiteral("Track 12: “ spaced ” extra"), QStringLiteral(" spaced "), 12},
        {QStringLiteral("Track ٣ “Arabic digit”"), QStringLiteral("Arabic digit"), 0},
        {QStringLiteral("Track 99999999999999999999 “Huge”"), QStringLiteral("Huge"), 0},
        {QStringLiteral("Track 5 “”"), std::nullopt},
        {QStringLiteral("Track 5 ”backwards“"), std::nullopt},
        {QStringLiteral("track 5 “lower”"), std::nullopt},
        {QStringLiteral("Region “Intro”"), std::nullopt},
    };
    for (const Row &row : rows) {
        addRow(row.description);
    }
    const QList<qv::ImportedTrack> tracks = import();
    qsizetype next = 0;
    for (const Row &row : rows) {
        if (!row.name) {
            continue;
        }
        ASSERT_LT(next, tracks.size());
        EXPECT_EQ(tracks[next].name, *row.name) << row.description.toStdString();
        EXPECT_EQ(tracks[next].logicIndex, row.index) << row.description.toStdString();
        ++next;
    }
    EXPECT_EQ(next, tracks.size());
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX] Parsed 6 tracks from Tracks header (11 children total)")));
}

TEST_F(TrackImporterTest, MuteComesFromTheMuteAndOnOffCheckboxes)
{
    clearRows();
    const struct {
        qint64 mute;
        qint64 onOff;
        bool muted;
    } cases[] = {{1, 1, true}, {1, 0, true}, {0, 0, true}, {0, 1, false}, {-1, -1, false}, {-1, 0, true}, {2, 1, false}};
    for (const auto &testCase : cases) {
        addRow(QStringLiteral("Track 1 “T”"), testCase.mute, testCase.onOff);
    }
    // A checkbox of another role or a value that is no integer counts as missing.
    qv::SimNode &odd = addRow(QStringLiteral("Track 1 “T”"), -1, -1);
    build.add(odd, QStringLiteral("AXButton")).set(QStringLiteral("AXDescription"), QStringLiteral("Mute")).set(QStringLiteral("AXValue"), qint64(1));
    build.add(odd, QStringLiteral("AXCheckBox")).set(QStringLiteral("AXDescription"), QStringLiteral("On/Off")).set(QStringLiteral("AXValue"), false);

    const QList<qv::ImportedTrack> tracks = import();
    ASSERT_EQ(tracks.size(), std::size(cases) + 1);
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        EXPECT_EQ(tracks[qsizetype(index)].isMuted, cases[index].muted) << "case " << index;
    }
    EXPECT_FALSE(tracks.last().isMuted);
}

TEST_F(TrackImporterTest, ReportsAnUnreadableTrackList)
{
    qv::SimNode &header = world.node(world.logic.tracksWindow()->header());
    header.compute(QStringLiteral("AXChildren"), [] { return qv::AXValue(QStringLiteral("not a list")); });
    EXPECT_TRUE(import().isEmpty());
    EXPECT_EQ(importer.state(), ImportState::success({}));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX] Tracks header has no AXChildren")));
}

TEST_F(TrackImporterTest, LogicQuittingMidImportEndsWithNoProject)
{
    // Logic quits while the importer waits for its first answer.
    world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.axLatency = std::chrono::milliseconds(50); });
    world.mac.after(std::chrono::milliseconds(10), [this] { world.logic.quit(); });
    EXPECT_TRUE(import().isEmpty());
    EXPECT_EQ(logs.messages().first(), QStringLiteral("[TrackImporter] importTracks() entered. Logic running: true"));
    EXPECT_EQ(importer.state().error(), qv::AppError(qv::AppError::Kind::noProjectOpen));
}

TEST(TrackImporterThreads, ReadsOnTheAutomationStrandAndPublishesOnTheGuiExecutor)
{
    qv::test::SimWorld world;
    qv::StrandExecutor automation;
    qv::StrandExecutor gui;
    qv::AccessibilityController controller(world.mac.accessibility(), world.mac.workspace(), world.mac.eventPoster(),
                                           world.mac.fileEvents(), world.clock);
    qv::LogicVersionDetector detector(world.mac.workspace(), world.mac.bundleInfo());
    qv::TrackImporter importer(controller, detector, automation, gui);

    std::vector<std::thread::id> publishedOn;
    QObject::connect(&importer, &qv::TrackImporter::stateChanged, [&] { publishedOn.push_back(std::this_thread::get_id()); });
    std::thread::id readOn;
    world.mac.configureApplication(world.logicPid(), [&](qv::SimApplication &a) {
        a.axLatencyHook = [&](const QString &) {
            readOn = std::this_thread::get_id();
            return qv::Clock::Duration::zero();
        };
    });
    std::promise<qsizetype> done;
    importer.importTracks([&](const QList<qv::ImportedTrack> &tracks) { done.set_value(tracks.size()); });
    EXPECT_EQ(done.get_future().get(), 24);

    const std::thread::id guiThread = qv::runOn(gui, [] { return std::this_thread::get_id(); });
    const std::thread::id automationThread = qv::runOn(automation, [] { return std::this_thread::get_id(); });
    EXPECT_EQ(readOn, automationThread);
    EXPECT_EQ(publishedOn, (std::vector{guiThread, guiThread}));
    EXPECT_EQ(qv::runOn(gui, [&] { return importer.state().kind(); }), ImportState::Kind::success);
    EXPECT_EQ(qv::runOn(automation, [&] { return importer.projectNameFromTracksWindow(); }),
              QStringLiteral("Midnight Drive"));
}

TEST_F(TrackImporterTest, WhatAnImportSendsBackAfterTheImporterHasGoneIsDropped)
{
    qv::test::HoldingExecutor heldGui;
    heldGui.hold();
    auto gone = std::make_unique<qv::TrackImporter>(controller, detector, automation, heldGui);
    bool completed = false;

    gone->importTracks([&](const QList<qv::ImportedTrack> &) { completed = true; });
    // Importing, the project's name, success, and the tracks for the completion.
    EXPECT_EQ(heldGui.heldCount(), 4u);
    gone.reset();
    heldGui.release();

    EXPECT_FALSE(completed);
}

} // namespace
