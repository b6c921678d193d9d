#include "batchscreensworld.h"
#include "editor/batchbounceview.h"
#include "editor/batchstart.h"
#include "editor/bounceconfirmsheet.h"
#include "editor/filedialogfolderchooser.h"
#include "editor/jobrowview.h"
#include "editor/systemsettingspane.h"
#include "guisupport/namingsheetdriver.h"
#include "pipeline/preflightchecker.h"
#include "platform/sim/simlogicpro.h"
#include "support/answeringfolderchooser.h"

#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using qv::BatchStart;
using qv::OrchestratorState;
using qv::test::NamingSheetDriver;

namespace {

// The batch start over the simulator in a window of its own.
struct StartRig {
    StartRig() { window.show(); }

    qv::BatchScreenServices services()
    {
        qv::SimMacOS &mac = world.appWorld.world.mac;
        return {chooser,  world.appWorld.alerts, world.notifier, world.revealer, mac.workspace(), mac.scriptRunner(),
                inlineExecutor, world.appWorld.defaults};
    }

    // Presses the button with the folder queued for the chooser; the naming sheet, if it opened.
    qv::BounceConfirmSheet *pressButtonChoosing(const QUrl &folder)
    {
        chooser.answerWith(folder);
        QTest::mouseClick(start.button(), Qt::LeftButton);
        return start.namingSheet();
    }

    QUrl outputUrl() const { return QUrl::fromLocalFile(world.output.path()); }
    QStringList alertTitles() const
    {
        QStringList titles;
        for (const qv::Alert &alert : world.appWorld.alerts.alerts()) {
            titles.append(alert.title.isEmpty() ? alert.message : alert.title);
        }
        return titles;
    }

    qv::test::BatchScreensWorld world;
    qv::test::AnsweringFolderChooser chooser;
    qv::InlineExecutor inlineExecutor;
    QWidget window;
    BatchStart start{world.app(), services(), window};
};

class BatchStartTest : public ::testing::Test, public StartRig {};

} // namespace

TEST(BatchStartButton, IsEnabledOnlyWithGroupsAndNothingRunning)
{
    const QString noGroups = "No stem groups configured — add at least one group before bouncing";
    const struct {
        bool groups, preFlight, bouncing;
        BatchStart::ButtonState state;
    } cases[] = {
        {true, false, false, {true, "Bounce All Stems"}},
        {false, false, false, {false, noGroups}},
        {true, true, false, {false, "Bounce All Stems"}},
        {true, false, true, {false, "Bounce All Stems"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(BatchStart::buttonState(c.groups, c.preFlight, c.bouncing), c.state)
            << c.groups << c.preFlight << c.bouncing;
    }
}

TEST_F(BatchStartTest, TheButtonFollowsTheGroupsAndThePreFlightRun)
{
    QPushButton *button = start.button();
    EXPECT_TRUE(button->isEnabled());
    world.setGroups({});
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), "No stem groups configured — add at least one group before bouncing");
    world.setGroups({{"Bass", {"Bass DI"}}});
    EXPECT_TRUE(button->isEnabled());

    QList<bool> enabledWhileChecking;
    QObject::connect(&world.app().preFlightChecker(), &qv::PreFlightChecker::isRunningChanged, button, [&] {
        if (world.app().preFlightChecker().isRunning()) {
            enabledWhileChecking.append(button->isEnabled());
            EXPECT_EQ(button->toolTip(), "Bounce All Stems");
        }
    });
    world.app().preFlightChecker().runPreFlight();
    EXPECT_EQ(enabledWhileChecking, QList<bool>{false});
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(BatchStartTest, TheChooserStartsInTheSessionsFolderAndACancelChangesNothing)
{
    const qv::Session before = world.app().currentSession();
    chooser.answerCancel();
    QTest::mouseClick(start.button(), Qt::LeftButton);
    ASSERT_EQ(chooser.requests.size(), 1);
    EXPECT_EQ(chooser.requests[0].initialFolder, outputUrl());
    EXPECT_EQ(chooser.requests[0].acceptLabel, "Select Output Folder");
    EXPECT_EQ(start.namingSheet(), nullptr);
    EXPECT_EQ(world.app().currentSession(), before);

    QFileDialog dialog;
    qv::FileDialogFolderChooser::configure(dialog, chooser.requests[0]);
    EXPECT_EQ(dialog.labelText(QFileDialog::Accept), "Select Output Folder");
    EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
    EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(world.output.path()).absolutePath());
}

TEST_F(BatchStartTest, AFolderWithAColonIsRefusedAndNoNamingSheetOpens)
{
    EXPECT_EQ(pressButtonChoosing(QUrl::fromLocalFile("/Volumes/Drive/Mix:Final/Stems")), nullptr);
    EXPECT_EQ(alertTitles(), QStringList{"Folder Name Not Supported"});
    EXPECT_EQ(world.app().currentSession().outputFolder, outputUrl());
}

TEST_F(BatchStartTest, TheNamingSheetNamesTheProjectTheImportFound)
{
    qv::BounceConfirmSheet *sheet = pressButtonChoosing(outputUrl());
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->preview().startsWith("Untitled Session_")) << "before any import";
    EXPECT_EQ(sheet->confirmButton()->text(), "Bounce 3 Stems");
    NamingSheetDriver(*sheet).cancel();
    QCoreApplication::processEvents();
    EXPECT_EQ(start.namingSheet(), nullptr);
    EXPECT_EQ(start.progressSheet(), nullptr) << "cancelling starts nothing";

    world.app().importTracks(false);
    world.setGroups({{"Bass", {"Bass DI"}}});
    sheet = pressButtonChoosing(outputUrl());
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->preview().startsWith("Midnight Drive_<StemName>_01-01_"));
}

TEST_F(BatchStartTest, ConfirmingStoresTheTemplateAndAPassingCheckOpensTheProgressSheetAndBounces)
{
    qv::BounceConfirmSheet *sheet = pressButtonChoosing(outputUrl());
    ASSERT_TRUE(sheet);
    NamingSheetDriver driver(*sheet);
    driver.setChecked("stemIndex", false);
    driver.setChecked("date", false);
    driver.typeVersion("  final mix ");
    driver.confirm();
    EXPECT_EQ(world.app().currentSession().fileNameTemplate, "{Project}_{Stem}_final mix");
    ASSERT_TRUE(start.progressSheet());
    EXPECT_TRUE(start.progressSheet()->isVisible());
    EXPECT_EQ(world.statuses(), (QStringList{"done", "done", "done"}));
    EXPECT_EQ(QDir(world.output.path()).entryList(QDir::Files),
              (QStringList{"Midnight Drive_Bass_final mix.wav", "Midnight Drive_Drums_final mix.wav",
                           "Midnight Drive_Keys_final mix.wav"}));

    QTest::keyClick(start.progressSheet(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(start.progressSheet(), nullptr);
    EXPECT_TRUE(pressButtonChoosing(outputUrl())) << "a new batch goes through the folder and the sheet again";
}

TEST_F(BatchStartTest, AFailedCheckShowsItsAlertAndKeepsTheChoices)
{
    world.appWorld.world.logic.quit();
    qv::BounceConfirmSheet *sheet = pressButtonChoosing(outputUrl());
    ASSERT_TRUE(sheet);
    NamingSheetDriver driver(*sheet);
    driver.setChecked("date", false);
    driver.confirm();
    EXPECT_EQ(alertTitles(), QStringList{"Logic Pro Is Not Running"});
    EXPECT_EQ(start.progressSheet(), nullptr);
    EXPECT_EQ(world.app().currentSession().fileNameTemplate, "{Project}_{Stem}_{StemIndex}_v{Version}");
    EXPECT_EQ(world.app().currentSession().outputFolder, outputUrl());
    EXPECT_TRUE(start.button()->isEnabled());
}

TEST_F(BatchStartTest, TheSystemEventsAlertsButtonsDoWhatTheySay)
{
    const QString automationRefused = "System Events Permission Required";
    const struct {
        const char *name;
        std::function<void(qv::SimKnobs &)> refuse;
        const char *button;
        QList<QUrl> opened;
        bool consentAsked;
    } cases[] = {
        {"re-request", [](qv::SimKnobs &k) { k.automationRefusals["System Events"] = {-1743, "not allowed"}; },
         "Re-request Permission", {}, true},
        {"automation pane", [](qv::SimKnobs &k) { k.automationRefusals["System Events"] = {-1743, "not allowed"}; },
         "Open Settings", {qv::SystemSettingsPane::automation()}, false},
        {"accessibility pane", [](qv::SimKnobs &k) { k.guiScriptingRefusal = qv::SimScriptRefusal{-1743, "no"}; },
         "Open Accessibility Settings", {qv::SystemSettingsPane::accessibility()}, false},
        {"OK", [](qv::SimKnobs &k) { k.guiScriptingRefusal = qv::SimScriptRefusal{-1743, "no"}; }, "OK", {}, false},
    };
    for (const auto &c : cases) {
        StartRig fresh;
        fresh.world.appWorld.world.mac.configure(c.refuse);
        fresh.world.appWorld.alerts.answerWith(c.button);
        NamingSheetDriver(*fresh.pressButtonChoosing(fresh.outputUrl())).confirm();
        ASSERT_EQ(fresh.world.appWorld.alerts.alerts().size(), 1) << c.name;
        EXPECT_EQ(fresh.world.appWorld.world.mac.workspace().openedUrls(), c.opened) << c.name;
        const QStringList lines = fresh.world.appWorld.logLines();
        EXPECT_EQ(lines.contains("[AutomationPermission] === requestAutomationPermission complete ==="), c.consentAsked)
            << c.name;
        EXPECT_EQ(fresh.start.progressSheet(), nullptr) << c.name << ": the checks are not run again";
        EXPECT_EQ(fresh.world.appWorld.world.mac.workspace().openedUrls().size() + (c.consentAsked ? 1 : 0)
                      + (QString(c.button) == "OK" ? 1 : 0),
                  1)
            << c.name << ": one effect per button";
    }
}

TEST_F(BatchStartTest, TheButtonWaitsForARetryThatRunsOnAfterItsSheetClosedInEveryWindow)
{
    QWidget otherWindow;
    BatchStart other(world.app(), services(), otherWindow);
    qv::SimLogicPro &logic = world.appWorld.world.logic;
    world.hooks->add(OrchestratorState::soling, "Bass",
                     [&] { logic.configure([](qv::SimLogicKnobs &k) { k.bounce.dialogAppears = false; }); });
    world.hooks->add(OrchestratorState::soling, "Keys",
                     [&] { logic.configure([](qv::SimLogicKnobs &k) { k.bounce.dialogAppears = true; }); });
    NamingSheetDriver(*pressButtonChoosing(outputUrl())).confirm();
    qv::BatchBounceView *sheet = start.progressSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(start.button()->isEnabled());

    QList<bool> enabledDuringRetry;
    world.hooks->add(OrchestratorState::awaitingFile, "Bass", [&] {
        QTest::keyClick(sheet, Qt::Key_Escape);
        enabledDuringRetry = {start.button()->isEnabled(), other.button()->isEnabled()};
    });
    const QUuid bass = world.orchestrator().snapshot().queue.at(1).id;
    QTest::mouseClick(sheet->row(bass)->actionButton(), Qt::LeftButton);
    EXPECT_EQ(enabledDuringRetry, (QList<bool>{false, false}));
    EXPECT_EQ(world.statuses(), (QStringList{"done", "done", "done"}));
    EXPECT_TRUE(start.button()->isEnabled());
    EXPECT_TRUE(other.button()->isEnabled());
}
