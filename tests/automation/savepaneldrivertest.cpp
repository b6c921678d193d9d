#include "automation/savepaneldriver.h"
#include "automation/savepanelnavigator.h"
#include "platform/sim/simbounce.h"
#include "recordingclock.h"
#include "simcontrollertest.h"
#include "support/bouncescenario.h"
#include "support/filecontents.h"
#include "support/logcapture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using qv::BounceError;
using qv::SavePanelOutcome;
using qv::SavePanelResult;

namespace {

// The save panel opened in Logic, with Kick and Snare soloed.
class SavePanelDriverTest : public testing::Test {
protected:
    SavePanelDriverTest() { scenario.solo({QStringLiteral("Kick"), QStringLiteral("Snare")}); }

    void configure(const std::function<void(qv::SimBounceKnobs &)> &change)
    {
        scenario.world.logic.configure([&](qv::SimLogicKnobs &knobs) { change(knobs.bounce); });
    }
    SavePanelOutcome handle(const QString &baseName = QStringLiteral("Drums"), double timeout = 20)
    {
        return handleWith(scenario.controller, baseName, timeout);
    }
    SavePanelOutcome handleWith(qv::AccessibilityController &controller, const QString &baseName, double timeout = 20)
    {
        bounce.openSavePanel();
        return controller.handleSavePanel(baseName, baseName + QStringLiteral(".wav"), QUrl::fromLocalFile(output),
                                          timeout, scenario.bridge);
    }
    std::vector<double> drumTones() const { return scenario.tonesOf({QStringLiteral("Kick"), QStringLiteral("Snare")}); }

    qv::test::BounceScenario scenario;
    qv::test::LogCapture logs{&scenario.world.clock};
    qv::SimBounce &bounce = scenario.world.logic.bounce();
    const QString output = scenario.outputFolder();
};

TEST_F(SavePanelDriverTest, ScaledWaitsFollowTheSlownessFactor)
{
    const auto scaled = [](std::initializer_list<qv::Clock::Duration> bases, double factor) {
        std::vector<qv::Clock::Duration> waits;
        for (const qv::Clock::Duration base : bases) {
            waits.push_back(qv::Clock::Duration(static_cast<qint64>(double(base.count()) * factor)));
        }
        return waits;
    };
    // Fixed 100 ms polls of the go-to-folder sheet stand between the scaled waits.
    const auto withoutPolls = [](std::vector<qv::Clock::Duration> waits) {
        std::erase(waits, qv::Clock::Duration(100ms));
        return waits;
    };
    int stem = 0;
    for (const double factor : {1.0, 4.0}) {
        SCOPED_TRACE(factor);
        qv::test::RecordingClock clock(scenario.world.clock);
        qv::AccessibilityController timed(scenario.world.mac.accessibility(), scenario.world.mac.workspace(),
                                          scenario.world.mac.eventPoster(), scenario.world.mac.fileEvents(), clock);
        timed.setSlownessFactor(factor);

        configure([](qv::SimBounceKnobs &k) { k.panelUrl = qv::SimPanelUrl::honoured; });
        ASSERT_TRUE(std::holds_alternative<SavePanelResult>(handleWith(timed, QStringLiteral("Stem%1").arg(++stem))));
        EXPECT_EQ(clock.sleeps(), scaled({150ms, 100ms, 600ms, 500ms, 2500ms}, factor))
            << "focus press, read-back, before and after Bounce, before looking again: 3.85 s × factor";

        clock.clear();
        configure([](qv::SimBounceKnobs &k) { k.panelUrl = qv::SimPanelUrl::ignored; });
        ASSERT_TRUE(std::holds_alternative<SavePanelResult>(handleWith(timed, QStringLiteral("Stem%1").arg(++stem))));
        EXPECT_EQ(withoutPolls(clock.sleeps()),
                  withoutPolls(scaled({200ms, 600ms, 150ms, 100ms, 600ms, 500ms, 2500ms}, factor)))
            << "the go-to-folder sheet adds 200 ms before the shortcut and a 600 ms settle";
        for (const qv::Clock::Duration wait : clock.sleeps()) {
            EXPECT_TRUE(wait == 100ms || wait >= scaled({100ms}, factor).front()) << wait.count();
        }
    }
}

TEST_F(SavePanelDriverTest, AnUnconfirmedFolderGetsATemporaryNameWhileTheCheckStillLooksInTheOutputFolder)
{
    // A sheet on the main window never has the keyboard, so the go-to-folder
    // way is closed, and the panel ignores its URL.
    configure([](qv::SimBounceKnobs &k) {
        k.panelAsSheet = true;
        k.panelUrl = qv::SimPanelUrl::ignored;
    });
    qv::test::writeFile(QDir(output).filePath(QStringLiteral("Drums.aif")), "old");
    qv::test::writeFile(QDir(output).filePath(QStringLiteral("Drums.wav")), "old");
    const std::size_t rendersBefore = bounce.renders().size();

    const SavePanelOutcome outcome = handle();
    ASSERT_TRUE(std::holds_alternative<SavePanelResult>(outcome));
    const SavePanelResult &result = std::get<SavePanelResult>(outcome);
    EXPECT_FALSE(result.navigationConfirmed);
    EXPECT_EQ(result.actualSaveDir, std::nullopt);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Drums_qvTMP[0-9a-f]{6}$")).match(result.effectiveBaseName).hasMatch())
        << result.effectiveBaseName.toStdString();
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] matched sheet of 'Midnight Drive - Tracks'")));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] panel not key, skipping Cmd+Shift+G")));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] nav failed -- using temp name '") + result.effectiveBaseName + QLatin1Char('\'')));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] pre-exists check in '") + output + QStringLiteral("': found 'Drums.wav'")));

    const auto file = scenario.waitForRender(rendersBefore);
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, QDir(bounce.defaultFolder()).filePath(result.effectiveBaseName + QStringLiteral(".wav")));
    EXPECT_EQ(scenario.tonesIn(*file), drumTones());
    EXPECT_EQ(qv::test::readFile(QDir(output).filePath(QStringLiteral("Drums.wav"))), "old");
}

TEST_F(SavePanelDriverTest, AnUnexpectedReplacePromptIsRefusedWithBothCancels)
{
    // Logic writes elsewhere, where a file of that name exists; the output folder has none.
    const QString elsewhere = scenario.folder(QStringLiteral("Elsewhere"));
    const QString taken = QDir(elsewhere).filePath(QStringLiteral("Drums.wav"));
    qv::test::writeFile(taken, "the only take");
    configure([&](qv::SimBounceKnobs &k) { k.savesInto = elsewhere; });

    EXPECT_EQ(handle(), SavePanelOutcome(BounceError(BounceError::Kind::unexpectedReplacePrompt)));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] alert sheet found after Bounce — buttons: [\"Cancel\", \"Replace\"]")));
    EXPECT_EQ(logs.messages().last(), QStringLiteral("[AX-SAVE] unexpected replace prompt, refusing to overwrite"));
    EXPECT_EQ(bounce.replaceAlert(), 0u) << "the alert's Cancel";
    EXPECT_EQ(bounce.savePanel(), 0u) << "then the panel's Cancel";
    scenario.world.clock.sleepFor(1min);
    EXPECT_TRUE(bounce.renders().empty());
    EXPECT_EQ(qv::test::readFile(taken), "the only take");
}

TEST_F(SavePanelDriverTest, AFileThatWasThereIsReplacedThroughTheAlert)
{
    const QString existing = QDir(output).filePath(QStringLiteral("Drums.wav"));
    qv::test::writeFile(existing, "last week's take");
    const std::size_t rendersBefore = bounce.renders().size();

    const SavePanelOutcome outcome = handle();
    ASSERT_TRUE(std::holds_alternative<SavePanelResult>(outcome));
    EXPECT_TRUE(std::get<SavePanelResult>(outcome).navigationConfirmed);
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] pre-exists check in '") + output + QStringLiteral("': found 'Drums.wav'")));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] clicked replace-alert 'Replace' — AX result 0")));
    EXPECT_EQ(scenario.waitForRender(rendersBefore), existing);
    EXPECT_EQ(scenario.tonesIn(existing), drumTones());
}

TEST_F(SavePanelDriverTest, TheNameMustReadBackOrTheJobStops)
{
    configure([](qv::SimBounceKnobs &k) { k.nameField = qv::SimNameField::refusesFirstSet; });
    ASSERT_TRUE(std::holds_alternative<SavePanelResult>(handle(QStringLiteral("Bass"))));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] set filename 'Bass' -- AX result -25200")));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] retry set filename 'Bass' -- AX result 0")));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] field reads 'Bass'")));

    scenario.world.clock.sleepFor(1min);
    const std::size_t rendersBefore = bounce.renders().size();
    configure([](qv::SimBounceKnobs &k) { k.nameField = qv::SimNameField::neverTakes; });
    EXPECT_EQ(handle(), SavePanelOutcome(BounceError(BounceError::Kind::nameNotSet)));
    const QStringList lines = logs.messages();
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "[AX-SAVE] name mismatch: wanted 'Drums' field reads 'Midnight Drive' (normalized: 'Drums' vs 'Midnight Drive')")));
    EXPECT_TRUE(lines.contains(QStringLiteral("[AX-SAVE] field reads 'Midnight Drive' after focus-retry")));
    EXPECT_EQ(lines.last(), QStringLiteral("[AX-SAVE] ABORT: name did not stick"));
    EXPECT_EQ(bounce.savePanel(), 0u) << "the panel is cancelled rather than bounced under Logic's own name";
    scenario.world.clock.sleepFor(1min);
    EXPECT_EQ(bounce.renders().size(), rendersBefore);
}

TEST_F(SavePanelDriverTest, AnUnusableBaseNameStopsBeforeThePanelIsTouched)
{
    bounce.openSavePanel();
    for (const QString &name : {QString(), QStringLiteral("Drums/Kick"), QStringLiteral("Drums:Kick"),
                                QStringLiteral("Drums") + QChar(0) + QStringLiteral("Kick")}) {
        scenario.world.mac.resetCounters();
        EXPECT_EQ(handle(name), SavePanelOutcome(BounceError(BounceError::Kind::nameNotSet)));
        EXPECT_EQ(scenario.world.mac.counters().accessibilityCalls, 0u);
    }
    EXPECT_NE(bounce.savePanel(), 0u);
}

TEST_F(SavePanelDriverTest, NoPanelTimesOutWithAListingOfLogicsWindows)
{
    EXPECT_EQ(scenario.controller.handleSavePanel(QStringLiteral("Drums"), QStringLiteral("Drums.wav"),
                                                  QUrl::fromLocalFile(output), 0, scenario.bridge),
              SavePanelOutcome(BounceError(BounceError::Kind::dialogTimeout)));
    const QStringList expected{
        QStringLiteral("[AX-SAVE] waiting for save panel (timeout=0.0s)"),
        QStringLiteral("[AX-SAVE] save panel not found after 0 attempts"),
        QStringLiteral("[AX-SAVE-NOTFOUND] 1 window(s) in Logic AX tree"),
        QStringLiteral("[AX-SAVE-NOTFOUND] window[0] title='Midnight Drive - Tracks' role=AXWindow subrole=AXStandardWindow id="),
        QStringLiteral("[AX-SAVE-NOTFOUND]   buttons: Library, Inspector, Mixer"),
    };
    EXPECT_EQ(logs.messages(), expected);
}

TEST_F(SavePanelDriverTest, APanelThatLingersGetsASecondPress)
{
    configure([](qv::SimBounceKnobs &k) { k.ignoredBouncePresses = 1; });
    const std::size_t rendersBefore = bounce.renders().size();
    ASSERT_TRUE(std::holds_alternative<SavePanelResult>(handle()));
    const QStringList lines = logs.messages();
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{QStringLiteral("[AX-SAVE] save panel still present after 3s — retrying click"),
                                                        QStringLiteral("[AX-SAVE] save panel dismissed")}));
    EXPECT_EQ(scenario.waitForRender(rendersBefore), QDir(output).filePath(QStringLiteral("Drums.wav")));
}

class SavePanelSearchTest : public qv::test::SimControllerTest {
protected:
    // What makes a save panel: a "Bounce" button and a text field.
    qv::SimNode &panelParts(qv::SimNode &panel, bool withField = true)
    {
        build.add(panel, qv::ax::buttonRole).set(qv::ax::title, QStringLiteral("Bounce"));
        if (withField) {
            build.at(panel, 2, qv::ax::textFieldRole);
        }
        return panel;
    }
    std::optional<qv::AXElement> find() const
    {
        return qv::SavePanelDriver(controller).findSavePanel(world.clock.now() + 10s);
    }

    qv::InlineExecutor scriptQueue;
    qv::AppleScriptBridge bridge{world.mac.scriptRunner(), scriptQueue, world.mac.workspace(), world.clock};
};

TEST_F(SavePanelSearchTest, SheetsComeFirstThenWindowsThatAreNotMainThenTheMainOne)
{
    qv::SimNode &main = panelParts(world.mac.createWindow(
        world.logicPid(), {QStringLiteral("Main"), qv::ax::standardWindowSubrole, {0, 25, 800, 600}, true, true}));
    EXPECT_EQ(find(), main.element());

    qv::SimNode &other = panelParts(build.window(QStringLiteral("Other")));
    EXPECT_EQ(find(), other.element());

    // A sheet with a "Bounce" button but no text field is no save panel.
    panelParts(build.add(build.window(QStringLiteral("Mixer")), qv::ax::sheetRole), false);
    EXPECT_EQ(find(), other.element());

    qv::SimNode &sheet = panelParts(build.add(main, qv::ax::sheetRole));
    EXPECT_EQ(find(), sheet.element());
}

TEST_F(SavePanelSearchTest, TheProjectFolderComesFromTheOnlyProjectElseTheMainWindowsElseTheFirst)
{
    qv::SavePanelNavigator navigator(controller, bridge);
    qv::SimNode &tracks = world.node(world.logic.tracksWindow()->window());
    // A document URL, percent-encoded, with the package's trailing slash.
    tracks.set(qv::ax::document, QStringLiteral("file:///Users/ann/My%20Songs/Song%23%C3%A9.logicx/"));
    EXPECT_EQ(navigator.logicProjectFolder(), QStringLiteral("/Users/ann/My Songs"));

    qv::SimNode &other = build.window(QStringLiteral("Other"));
    other.set(qv::ax::document, QStringLiteral("/Users/ann/Other/B.logicx"));
    build.window(QStringLiteral("Plain")).set(qv::ax::document, QStringLiteral("/Users/ann/Notes.txt"));
    EXPECT_EQ(navigator.logicProjectFolder(), QStringLiteral("/Users/ann/My Songs")) << "the main window's";

    tracks.set(qv::ax::main, false);
    other.set(qv::ax::main, true);
    EXPECT_EQ(navigator.logicProjectFolder(), QStringLiteral("/Users/ann/Other")) << "the main window's, not the first";

    other.set(qv::ax::main, false);
    EXPECT_EQ(navigator.logicProjectFolder(), QStringLiteral("/Users/ann/My Songs")) << "the first of several";
    tracks.set(qv::ax::document, QStringLiteral("file:///Users/ann/Song.band"));
    EXPECT_EQ(navigator.logicProjectFolder(), QStringLiteral("/Users/ann/Other")) << "the only project left";
}

} // namespace
