#include "batchscreensworld.h"
#include "batch/batchbounceview.h"
#include "batch/batchstart.h"
#include "batch/bounceconfirmsheet.h"
#include "platform/linux/filedialogfolderchooser.h"
#include "batch/jobrowview.h"
#include "batch/systemsettingspane.h"
#include "guisupport/namingsheetdriver.h"
#include "guisupport/shotrecorder.h"
#include "pipeline/preflightchecker.h"
#include "platform/eventloopexecutor.h"
#include "platform/sim/simlogicpro.h"
#include "platform/strandexecutor.h"
#include "support/answeringfolderchooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using qv::BatchStart;
using qv::OrchestratorState;
using qv::test::NamingSheetDriver;

namespace {

// The batch start over the simulator in a window of its own; batches and
// completions run inline unless executors are given.
struct StartRig {
    explicit StartRig(qv::Executor *runs = nullptr, qv::Executor *gui = nullptr)
        : world(runs, gui)
    {
        window.show();
    }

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

TEST(FileDialogFolderChooser, StartsInTheNearestFolderThatExists)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("Music"));
    QFile notes(home.filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    const struct {
        const char *folder;
        const char *expected;
    } cases[] = {
        {"Music/Stems", "Music"},
        {"Music", "Music"},
        {"Nothing/Here/Yet", ""},
        {"notes.txt", ""},
    };
    for (const auto &c : cases) {
        QFileDialog dialog;
        qv::FileDialogFolderChooser::configure(dialog, {QUrl::fromLocalFile(home.filePath(c.folder)), "Choose"});
        EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(home.path() + "/" + c.expected).absolutePath())
            << c.folder;
    }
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
    EXPECT_TRUE(sheet->preview().startsWith("Midnight Drive_Bass_01-01_"));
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

TEST_F(BatchStartTest, ThePreviewIsTheFirstStemsFileNameAsTheBatchWritesIt)
{
    world.app().importTracks(false);
    world.setGroups({{"Drums: Main/Room", {"Kick", "Snare"}}, {"Bass", {"Bass DI"}}});
    QFile earlier(QDir(world.output.path()).filePath("Midnight Drive_Vox_v001.wav"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    qv::BounceConfirmSheet *sheet = pressButtonChoosing(outputUrl());
    ASSERT_TRUE(sheet);
    NamingSheetDriver driver(*sheet);
    driver.setChecked("stemIndex", false);
    driver.setChecked("date", false);
    const QString preview = sheet->preview();
    EXPECT_EQ(preview, "Midnight Drive_Drums- Main-Room_v002.wav");
    driver.confirm();
    ASSERT_EQ(world.statuses(), (QStringList{"done", "done"}));
    EXPECT_EQ(world.orchestrator().snapshot().queue[0].resolvedFileName, preview);
    EXPECT_TRUE(QFileInfo::exists(QDir(world.output.path()).filePath(preview)));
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

const QString kUnderWayTitle = "Another Bounce Is Under Way";

// Two windows over one application state, batches on a worker: window A
// opens its naming sheet on a folder of its own, then window B chooses the
// rig's output folder and starts a batch.
struct TwoWindows {
    TwoWindows()
    {
        aSheet = a.pressButtonChoosing(QUrl::fromLocalFile(aFolder.path()));
        NamingSheetDriver aNaming(*aSheet);
        aNaming.setChecked("date", false);
        aNaming.typeVersion("mine");
        a.chooser.answerWith(a.outputUrl());
        QTest::mouseClick(b.button(), Qt::LeftButton);
        bSheet = b.namingSheet();
        NamingSheetDriver bNaming(*bSheet);
        bNaming.setChecked("stemIndex", false);
        bNaming.setChecked("date", false);
    }

    QStringList files(const QString &folder) const { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    bool batchEnded()
    {
        return !a.world.app().isBouncing() && !a.world.app().preFlightChecker().isRunning()
            && a.world.statuses().size() == 3;
    }

    QObject context;
    qv::EventLoopExecutor gui{context};
    qv::StrandExecutor runs;
    StartRig a{&runs, &gui};
    QWidget bWindow;
    BatchStart b{a.world.app(), a.services(), bWindow};
    QTemporaryDir aFolder;
    QPointer<qv::BounceConfirmSheet> aSheet;
    QPointer<qv::BounceConfirmSheet> bSheet;
};

TEST(BatchStartWindows, ConfirmingWhileAnotherWindowsBatchIsUnderWayChangesNothingAndSaysWhy)
{
    const struct {
        const char *name;
        // Confirms B's sheet and calls the action while B's checks, or its batch, are under way.
        std::function<void(TwoWindows &, const std::function<void()> &)> duringB;
    } cases[] = {
        {"the checks", [](TwoWindows &w, const std::function<void()> &action) {
             NamingSheetDriver(*w.bSheet).confirm();
             ASSERT_TRUE(w.a.world.app().preFlightChecker().isRunning());
             action();
         }},
        {"the batch", [](TwoWindows &w, const std::function<void()> &action) {
             const std::unique_ptr<qv::test::JobStateHooks::HeldJob> held =
                 w.a.world.hooks->hold(OrchestratorState::soling, "Bass");
             NamingSheetDriver(*w.bSheet).confirm();
             ASSERT_TRUE(QTest::qWaitFor([&] { return held->isHeld(); }));
             action();
             held->release();
         }},
    };
    for (const auto &c : cases) {
        TwoWindows w;
        const QString bTemplate = "{Project}_{Stem}_v{Version}";
        c.duringB(w, [&] {
            const qv::Session before = w.a.world.app().currentSession();
            EXPECT_EQ(before.fileNameTemplate, bTemplate) << c.name;
            const QByteArray storedOrder = w.a.world.appWorld.defaults.value(qv::NamingOrder::storeKey).toByteArray();
            NamingSheetDriver(*w.aSheet).confirm();
            EXPECT_EQ(w.a.alertTitles(), QStringList{kUnderWayTitle}) << c.name;
            EXPECT_EQ(w.a.world.app().currentSession(), before) << c.name << ": neither template nor folder";
            EXPECT_EQ(w.a.world.appWorld.defaults.value(qv::NamingOrder::storeKey).toByteArray(), storedOrder)
                << c.name << ": nor the naming order the next sheet starts from";
            EXPECT_TRUE(w.aSheet && w.aSheet->isVisible()) << c.name << ": the choices stay for later";
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.batchEnded(); })) << c.name;
        EXPECT_EQ(w.a.start.progressSheet(), nullptr) << c.name;
        ASSERT_TRUE(w.b.progressSheet()) << c.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.b.progressSheet()->progress().isComplete(); })) << c.name;
        EXPECT_EQ(w.a.world.statuses(), (QStringList{"done", "done", "done"})) << c.name;
        EXPECT_EQ(w.files(w.a.world.output.path()),
                  (QStringList{"Midnight Drive_Bass_v001.wav", "Midnight Drive_Drums_v001.wav",
                               "Midnight Drive_Keys_v001.wav"}))
            << c.name << ": every stem of B's batch named as B's sheet said";
        EXPECT_TRUE(w.files(w.aFolder.path()).isEmpty()) << c.name;
        EXPECT_EQ(w.a.world.notifier.notifications.size(), 1) << c.name << ": B's alone";

        // Once B's batch has ended, A's choices start A's batch in A's folder.
        ASSERT_TRUE(w.aSheet) << c.name;
        NamingSheetDriver(*w.aSheet).confirm();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.a.start.progressSheet() && w.batchEnded(); })) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.a.start.progressSheet()->progress().isComplete(); })) << c.name;
        EXPECT_EQ(w.a.world.app().currentSession().outputFolder, QUrl::fromLocalFile(w.aFolder.path())) << c.name;
        const QList<qv::NamingElement> stored = qv::NamingOrder::load(w.a.world.appWorld.defaults);
        EXPECT_TRUE(stored[1].isEnabled && !stored[2].isEnabled) << c.name << ": A's order, once its batch went ahead";
        EXPECT_EQ(w.files(w.aFolder.path()),
                  (QStringList{"Midnight Drive_Bass_02-03_mine.wav", "Midnight Drive_Drums_01-03_mine.wav",
                               "Midnight Drive_Keys_03-03_mine.wav"}))
            << c.name;
        EXPECT_EQ(w.a.world.notifier.notifications.size(), 2) << c.name;
    }
}

TEST_F(BatchStartTest, EachProgressSheetShowsOnlyTheBatchItStarted)
{
    NamingSheetDriver(*pressButtonChoosing(outputUrl())).confirm();
    QPointer<qv::BatchBounceView> first = start.progressSheet();
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->progress().isComplete());
    const QList<QUuid> firstJobs = qv::test::jobIdsOf(*first);
    ASSERT_EQ(firstJobs.size(), 3);

    QWidget otherWindow;
    BatchStart other(world.app(), services(), otherWindow);
    world.setGroups({{"Bass", {"Bass DI"}}});
    chooser.answerWith(outputUrl());
    QTest::mouseClick(other.button(), Qt::LeftButton);
    ASSERT_TRUE(other.namingSheet());
    NamingSheetDriver(*other.namingSheet()).confirm();
    ASSERT_TRUE(other.progressSheet());
    EXPECT_TRUE(other.progressSheet()->progress().isComplete());
    ASSERT_EQ(other.progressSheet()->progress().jobs().size(), 1);
    EXPECT_EQ(other.progressSheet()->progress().jobs()[0].stemGroup.name, "Bass");
    ASSERT_TRUE(first);
    EXPECT_EQ(qv::test::jobIdsOf(*first), firstJobs) << "the first sheet keeps its own batch";
    EXPECT_EQ(world.notifier.notifications.size(), 2);
}

TEST(BatchStartWindows, ANamingSheetShowsTheVersionAnotherWindowsBatchIntoItsFolderLeavesIt)
{
    StartRig a;
    QWidget bWindow;
    BatchStart b(a.world.app(), a.services(), bWindow);
    a.world.app().importTracks(false);
    qv::BounceConfirmSheet *aSheet = a.pressButtonChoosing(a.outputUrl());
    ASSERT_TRUE(aSheet);
    NamingSheetDriver(*aSheet).setChecked("date", false);
    EXPECT_EQ(aSheet->preview(), "Midnight Drive_Drums_01-03_v001.wav");

    a.chooser.answerWith(a.outputUrl());
    QTest::mouseClick(b.button(), Qt::LeftButton);
    ASSERT_TRUE(b.namingSheet());
    NamingSheetDriver bNaming(*b.namingSheet());
    bNaming.setChecked("date", false);
    bNaming.confirm();
    ASSERT_EQ(a.world.statuses(), (QStringList{"done", "done", "done"}));
    ASSERT_TRUE(QFileInfo::exists(QDir(a.world.output.path()).filePath("Midnight Drive_Drums_01-03_v001.wav")));
    qv::test::ShotRecorder("naming-sheet-after-another-batch").shot(*aSheet, "next-version");
    const QString shownAtConfirm = aSheet->preview();
    EXPECT_EQ(shownAtConfirm, "Midnight Drive_Drums_01-03_v002.wav") << "the version B's batch leaves to A";

    NamingSheetDriver(*aSheet).confirm();
    ASSERT_TRUE(a.start.progressSheet());
    ASSERT_EQ(a.world.statuses(), (QStringList{"done", "done", "done"}));
    EXPECT_EQ(a.world.orchestrator().snapshot().queue[0].resolvedFileName, shownAtConfirm);
}

} // namespace
