#include "platform/sim/simbounce.h"
#include "platform/sim/simgotofoldersheet.h"
#include "platform/sim/simhittest.h"
#include "platform/sim/simsheetconfirmscript.h"
#include "support/filecontents.h"
#include "support/simworld.h"
#include "support/tonespectrum.h"
#include "support/unwritablefolder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cstring>

using namespace std::chrono_literals;
using qv::FileEvents;
using qv::SimProject;

namespace {

SimProject fourTracks(const QString &format)
{
    QString error;
    const auto project = SimProject::fromJson(
        QStringLiteral(R"({"name": "Four", "folder": "~/Music/Four", "logicVersion": "11.1.2", "bounceFormat": "%1",
            "tracks": [{"name": "Kick", "toneHz": 200}, {"name": "Bass", "toneHz": 300, "muted": true},
                       {"name": "Keys", "toneHz": 400, "on": false}, {"name": "Vox", "toneHz": 500}]})")
            .arg(format)
            .toUtf8(),
        &error);
    EXPECT_TRUE(project) << error.toStdString();
    return project.value_or(SimProject());
}

// Logic with a four-track project and its save panel open.
class SimBounceTest : public testing::Test {
protected:
    SimBounceTest()
        : world(fourTracks(QStringLiteral("aiff")))
    {
        // The project folder is the same for every test of the process.
        QDir(world.logic.project().folder).removeRecursively();
        bounce.openSavePanel();
    }

    qv::SimNode *button(const QString &title)
    {
        const auto guard = world.mac.lock();
        std::vector<quint64> pending{bounce.savePanel()};
        while (!pending.empty()) {
            qv::SimNode *node = world.mac.tree().find(pending.back());
            pending.pop_back();
            if (node->text(QStringLiteral("AXRole")) == QStringLiteral("AXButton") && node->text(QStringLiteral("AXTitle")) == title) {
                return node;
            }
            pending.insert(pending.end(), node->children().begin(), node->children().end());
        }
        return nullptr;
    }
    void press(const QString &title)
    {
        qv::SimNode *found = button(title);
        ASSERT_TRUE(found) << title.toStdString();
        world.mac.accessibility().performAction(found->element(), QStringLiteral("AXPress"));
    }
    void solo(std::size_t track)
    {
        const auto guard = world.mac.lock();
        world.node(world.logic.tracksWindow()->rows()[track].solo).set(QStringLiteral("AXValue"), qint64(1));
    }
    std::vector<qv::FileEvent> eventsSince(quint64 id)
    {
        std::vector<qv::FileEvent> events;
        const auto stream = world.mac.fileEvents().startStream({QDir::homePath()}, id,
                                                               [&events](const qv::FileEvent &event) { events.push_back(event); });
        return events;
    }

    qv::test::SimWorld world;
    qv::SimBounce &bounce = world.logic.bounce();
};

TEST_F(SimBounceTest, BounceWritesTheAudibleTracksInTheProjectsFormatChunkByChunk)
{
    const QString path = QDir(bounce.defaultFolder()).filePath(QStringLiteral("Four.aif"));
    const quint64 before = world.mac.fileEvents().currentEventId();
    press(QStringLiteral("Bounce"));
    EXPECT_EQ(bounce.savePanel(), 0u);

    world.clock.sleepFor(300ms);
    ASSERT_TRUE(QFileInfo::exists(path)) << "the first chunk lands after the render delay";
    qint64 size = QFileInfo(path).size();
    for (int chunk = 1; chunk < 8; ++chunk) {
        world.clock.sleepFor(250ms);
        const qint64 grown = QFileInfo(path).size();
        EXPECT_GT(grown, size) << "chunk " << chunk;
        size = grown;
        EXPECT_EQ(QFileInfo(path).lastModified().toUTC(), world.clock.wallNow());
    }

    const std::vector<qv::FileEvent> events = eventsSince(before);
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events.front().flags, FileEvents::ItemCreated | FileEvents::ItemIsFile);
    for (std::size_t index = 1; index < events.size(); ++index) {
        EXPECT_EQ(events[index].path, path);
        EXPECT_EQ(events[index].flags, FileEvents::ItemModified | FileEvents::ItemIsFile);
        EXPECT_GT(events[index].id, events[index - 1].id);
    }

    const std::vector<qv::SimRender> renders = bounce.renders();
    ASSERT_EQ(renders.size(), 1u);
    EXPECT_TRUE(renders.front().finished);
    const auto spectrum = qv::test::ToneSpectrum::read(path);
    ASSERT_TRUE(spectrum);
    EXPECT_EQ(spectrum->majorFormat(), SF_FORMAT_AIFF);
    EXPECT_EQ(spectrum->frames(), 96000u);
    EXPECT_EQ(spectrum->present({200, 300, 400, 500}, 0.05), (std::vector<double>{200, 500}))
        << "without a solo every track plays that is on and not muted";
}

TEST_F(SimBounceTest, OnlySoloedTracksPlayAndAQuittingLogicLeavesItsFileUnfinished)
{
    solo(0);
    solo(1);
    press(QStringLiteral("Bounce"));
    world.clock.sleepFor(600ms);
    world.logic.quit();
    const quint64 afterQuit = world.mac.fileEvents().currentEventId();
    world.clock.sleepFor(10s);

    const std::vector<qv::SimRender> renders = bounce.renders();
    ASSERT_EQ(renders.size(), 1u);
    EXPECT_FALSE(renders.front().finished);
    EXPECT_EQ(world.mac.fileEvents().currentEventId(), afterQuit);
    const auto spectrum = qv::test::ToneSpectrum::read(renders.front().path);
    ASSERT_TRUE(spectrum);
    EXPECT_EQ(spectrum->frames(), 24000u) << "two chunks of eight";
    EXPECT_EQ(spectrum->present({200, 300, 400, 500}, 0.05), std::vector<double>{200}) << "the muted soloed track stays silent";
}

TEST_F(SimBounceTest, AFileMovedWhileLogicWritesItGrowsWhereItWentAndNothingAppearsWhereItWas)
{
    const QString path = QDir(bounce.defaultFolder()).filePath(QStringLiteral("Four.aif"));
    const QString moved = QDir(bounce.defaultFolder()).filePath(QStringLiteral("Moved.aif"));
    press(QStringLiteral("Bounce"));
    world.clock.sleepFor(600ms);
    ASSERT_TRUE(QFile::rename(path, moved));
    world.clock.sleepFor(10s);

    EXPECT_FALSE(QFileInfo::exists(path));
    const auto spectrum = qv::test::ToneSpectrum::read(moved);
    ASSERT_TRUE(spectrum);
    EXPECT_EQ(spectrum->frames(), 96000u);
}

TEST_F(SimBounceTest, ADiskThatFillsStopsTheFileWhereItFilledAndAFolderLogicCannotWriteGetsNone)
{
    const QString path = QDir(bounce.defaultFolder()).filePath(QStringLiteral("Four.aif"));
    const std::string noSpace = std::strerror(ENOSPC);
    const struct {
        const char *name;
        std::optional<qint64> freeBytes;
        bool unwritable;
        // The file left, if one is.
        std::optional<qint64> size;
        int writes;
    } cases[] = {
        {"a disk with no room", 0, false, 0, 1},
        // The header and the first chunk fit, the second does not.
        {"a disk that fills on the second chunk", 100000, false, 100000, 2},
        {"a folder that cannot be written", std::nullopt, true, std::nullopt, 0},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::optional<qv::test::UnwritableFolder> locked;
        if (testCase.unwritable) {
            locked.emplace(bounce.defaultFolder());
            if (!locked->holds()) {
                continue;
            }
        }
        world.mac.configure([&](qv::SimKnobs &knobs) { knobs.freeDiskBytes = testCase.freeBytes; });
        const quint64 before = world.mac.fileEvents().currentEventId();
        const std::size_t rendersBefore = bounce.renders().size();
        press(QStringLiteral("Bounce"));
        world.clock.sleepFor(10s);

        const std::vector<qv::SimRender> renders = bounce.renders();
        ASSERT_EQ(renders.size(), rendersBefore + 1);
        EXPECT_FALSE(renders.back().finished);
        EXPECT_EQ(QFileInfo::exists(path), testCase.size.has_value());
        if (testCase.size) {
            EXPECT_EQ(renders.back().failure.toStdString(), noSpace);
            EXPECT_EQ(QFileInfo(path).size(), *testCase.size);
            EXPECT_EQ(world.mac.systemInfo().volumeAvailableCapacity(path), 0) << "the disk is full now";
        } else {
            EXPECT_FALSE(renders.back().failure.isEmpty()) << "why Logic wrote nothing";
        }
        EXPECT_EQ(eventsSince(before).size(), std::size_t(testCase.writes)) << "nothing is written after the failure";

        locked.reset();
        QFile::remove(path);
        bounce.openSavePanel();
    }
}

TEST_F(SimBounceTest, AnExistingFileAsksBeforeItIsReplaced)
{
    const QString path = QDir(bounce.defaultFolder()).filePath(QStringLiteral("Four.aif"));
    qv::test::writeFile(path, "earlier");

    press(QStringLiteral("Bounce"));
    EXPECT_NE(bounce.replaceAlert(), 0u);
    press(QStringLiteral("Bounce"));
    EXPECT_NE(bounce.savePanel(), 0u) << "the panel waits behind its alert";
    press(QStringLiteral("Cancel"));
    EXPECT_EQ(bounce.replaceAlert(), 0u);
    world.clock.sleepFor(5s);
    EXPECT_TRUE(bounce.renders().empty());

    press(QStringLiteral("Bounce"));
    press(QStringLiteral("Replace"));
    world.clock.sleepFor(5s);
    ASSERT_EQ(bounce.renders().size(), 1u);
    EXPECT_TRUE(qv::test::ToneSpectrum::read(path)) << "replaced by the bounce";
}

TEST_F(SimBounceTest, TheGoToFolderSheetOpensOnTheShortcutAndReturnCommitsIt)
{
    const QString target = QDir::home().filePath(QStringLiteral("Music/Four/Stems"));
    QDir().mkpath(target);
    const qv::ScriptRun noSheet = world.mac.scriptRunner().run(
        QStringLiteral("tell application \"System Events\"\n    tell process \"Logic Pro\"\n"
                       "        set theSheet to first sheet of front window\n"
                       "        set theField to first text field of theSheet\n"
                       "        click theField\n        delay 0.1\n        keystroke return\n    end tell\nend tell"));
    EXPECT_EQ(noSheet.errorNumber, qv::SimSheetConfirmScript::kInvalidIndex);

    // The shortcut reaches the panel only with Logic in front.
    const auto shortcut = [this] {
        world.mac.eventPoster().postToSystem(qv::KeyEvent{5, true, qv::KeyEvent::Command | qv::KeyEvent::Shift});
        world.clock.sleepFor(200ms);
    };
    shortcut();
    EXPECT_EQ(bounce.goToFolderSheet(), 0u);
    world.mac.bringToFront(world.logicPid());
    shortcut();
    const quint64 sheet = bounce.goToFolderSheet();
    ASSERT_NE(sheet, 0u);

    {
        const auto guard = world.mac.lock();
        const quint64 field = world.node(sheet).children()[1];
        world.node(field).set(QStringLiteral("AXValue"), QStringLiteral("~/Music/Four/Nowhere"));
    }
    world.mac.eventPoster().postToSystem(qv::KeyEvent{qv::SimSheetConfirmScript::kReturnKey, true, 0});
    EXPECT_EQ(bounce.goToFolderSheet(), sheet) << "a folder that is not there keeps the sheet open";
    {
        const auto guard = world.mac.lock();
        world.node(world.node(sheet).children()[1]).set(QStringLiteral("AXValue"), QStringLiteral("~/Music/Four/Stems"));
    }
    world.mac.eventPoster().postToSystem(qv::KeyEvent{qv::SimSheetConfirmScript::kReturnKey, true, 0});
    EXPECT_EQ(bounce.goToFolderSheet(), 0u);
    EXPECT_EQ(bounce.panelFolder(), target);
}

TEST_F(SimBounceTest, ThePanelTakesTheClicksOverItsPartOfTheScreen)
{
    const auto centre = [this](quint64 node) { return qv::SimHitTest::frame(world.node(node))->center(); };
    const auto guard = world.mac.lock();
    const quint64 panel = bounce.savePanel();
    EXPECT_EQ(qv::SimHitTest::at(world.mac, centre(panel)).window, panel) << "a window of its own, in front";

    press(QStringLiteral("Cancel"));
    world.logic.configure([](qv::SimLogicKnobs &k) { k.bounce.panelAsSheet = true; });
    bounce.openSavePanel();
    const quint64 solo = world.logic.tracksWindow()->rows().front().solo;
    EXPECT_NE(qv::SimHitTest::at(world.mac, centre(solo)).element, solo) << "a sheet shuts its window off";
    EXPECT_EQ(qv::SimHitTest::at(world.mac, centre(bounce.savePanel())).element, bounce.savePanel());
}

TEST(SimGoToFolderSheet, TakesPathsHomeRelativePathsAndFileUrls)
{
    const QString folder = QDir::home().filePath(QStringLiteral("Music/Go To/Mix: A"));
    QDir().mkpath(folder);
    const struct {
        QString typed;
        std::optional<QString> folder;
    } cases[] = {
        {folder, folder},
        {QStringLiteral("  ~/Music/Go To/Mix: A  "), folder},
        {QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(folder, "/")), folder},
        {QStringLiteral("~/Music/Go To/Missing"), std::nullopt},
        {QStringLiteral("Music/Go To"), std::nullopt},
        {QStringLiteral("file://%ZZ"), std::nullopt},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(qv::SimGoToFolderSheet::folderFor(testCase.typed), testCase.folder) << testCase.typed.toStdString();
    }
}

TEST(SimProjectBounceFormat, IsWaveUnlessTheProjectSaysOtherwise)
{
    EXPECT_EQ(SimProject::demo().bounceFormat, QStringLiteral("wav"));
    EXPECT_EQ(fourTracks(QStringLiteral("caf")).bounceFormat, QStringLiteral("caf"));
    QString error;
    EXPECT_FALSE(SimProject::fromJson(R"({"name": "X", "folder": "/x", "logicVersion": "11", "bounceFormat": "flac", "tracks": []})", &error));
    EXPECT_EQ(error, QStringLiteral("project: \"bounceFormat\" must be one of wav, aiff, caf"));
}

} // namespace
