#include "app/reporterworld.h"
#include "batch/batchbounceview.h"
#include "batch/batchscreensworld.h"
#include "batch/batchstart.h"
#include "batch/bounceconfirmsheet.h"
#include "batch/helpsheetview.h"
#include "batch/jobrowview.h"
#include "editor/stemgroupeditorview.h"
#include "guisupport/namingsheetdriver.h"
#include "guisupport/shotrecorder.h"
#include "platform/eventloopexecutor.h"
#include "platform/sim/simlogicpro.h"
#include "platform/strandexecutor.h"
#include "support/answeringfolderchooser.h"
#include "support/bouncescenario.h"
#include "support/recordinghttpclient.h"
#include "wiring/batchscreens.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>


using qv::OrchestratorState;
using qv::test::NamingSheetDriver;

namespace {

// The editor with the batch screens installed, over the simulator; batches
// run on a worker thread and completions come back through the event loop.
struct BatchEditorRig {
    BatchEditorRig()
    {
        editor.resize(1100, 700);
        editor.show();
    }

    qv::BatchScreenServices services()
    {
        qv::SimMacOS &mac = world.appWorld.world.mac;
        return {chooser, world.appWorld.alerts, world.notifier, world.revealer, mac.workspace(), mac.scriptRunner(),
                inlineExecutor, world.appWorld.defaults};
    }

    QPushButton *bounceButton() const
    {
        for (QPushButton *button : editor.findChildren<QPushButton *>()) {
            if (button->text() == "Bounce All Stems") {
                return button;
            }
        }
        return nullptr;
    }

    // Presses "Bounce All Stems", answers the chooser with the output folder
    // and hands back the naming sheet.
    qv::BounceConfirmSheet *startBatch()
    {
        chooser.answerWith(QUrl::fromLocalFile(world.output.path()));
        QTest::mouseClick(bounceButton(), Qt::LeftButton);
        return start.namingSheet();
    }

    QObject context;
    qv::EventLoopExecutor gui{context};
    qv::StrandExecutor runs;
    qv::test::BatchScreensWorld world{&runs, &gui};
    qv::test::AnsweringFolderChooser chooser;
    qv::InlineExecutor inlineExecutor;
    qv::test::ReporterWorld reporterWorld;
    qv::test::RecordingHttpClient http;
    std::unique_ptr<qv::DiagnosticReporter> reporter = reporterWorld.reporter(http);
    qv::StemGroupEditorView editor{world.app(), qv::EditorServices{world.appWorld.alerts, world.appWorld.defaults}};
    qv::BatchStart &start = qv::installBatchScreens(editor, world.app(), services(), *reporter);
};

// The file name of a stem as the journey names it: project, stem, its number of all, "mix2".
QString stemFile(const QString &stem, qsizetype number, qsizetype count)
{
    return QStringLiteral("Midnight Drive_%1_%2-%3_mix2.wav")
        .arg(stem)
        .arg(number, 2, 10, QLatin1Char('0'))
        .arg(count, 2, 10, QLatin1Char('0'));
}

} // namespace

TEST(BatchScreens, TheToolbarOffersTheBatchAndTheHelpSheet)
{
    BatchEditorRig rig;
    ASSERT_TRUE(rig.bounceButton());
    EXPECT_TRUE(rig.editor.findChild<QToolBar *>()->isAncestorOf(rig.bounceButton()));
    qv::test::ShotRecorder("batch-screens-toolbar").shot(rig.editor, "editor");

    QTest::mouseClick(rig.editor.helpButton(), Qt::LeftButton);
    auto *help = rig.editor.findChild<qv::HelpSheetView *>();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->sheet().state(), qv::HelpSheet::State::idle);
}

TEST(BatchScreens, AJourneyFromTheButtonToEveryStemOnDiskWithARetry)
{
    BatchEditorRig rig;
    qv::test::ShotRecorder shots("batch-journey");
    qv::test::BatchScreensWorld &world = rig.world;
    const QList<qv::StemGroup> groups = world.app().stemGroupManager().stemGroups();
    const QString failing = groups[1].name;
    const QString held = groups[2].name;

    qv::BounceConfirmSheet *sheet = rig.startBatch();
    ASSERT_TRUE(sheet);
    NamingSheetDriver driver(*sheet);
    driver.setChecked("date", false);
    driver.typeVersion("mix2");
    shots.shot(*sheet, "naming-sheet");

    // The failing stem's bounce dialog never comes; the knob is back for the stems after it.
    qv::SimLogicPro &logic = world.appWorld.world.logic;
    world.hooks->add(OrchestratorState::soling, failing,
                     [&logic] { logic.configure([](qv::SimLogicKnobs &k) { k.bounce.dialogAppears = false; }); });
    world.hooks->add(OrchestratorState::soling, held,
                     [&logic] { logic.configure([](qv::SimLogicKnobs &k) { k.bounce.dialogAppears = true; }); });
    // A job held at its file wait while the sheet is pictured.
    const auto holding = world.hooks->hold(OrchestratorState::awaitingFile, held);
    driver.confirm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holding->isHeld(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.start.progressSheet(); }));
    qv::BatchBounceView *progress = rig.start.progressSheet();
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->progress().failed() == 1; })) << world.statuses().join(", ").toStdString();
    shots.shot(*progress, "mid-batch");
    holding->release();

    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->progress().isComplete() && !world.app().isBouncing(); }, 20000));
    shots.shot(*progress, "completed-with-errors");
    const QUuid failedJob = world.orchestrator().snapshot().queue.at(1).id;
    ASSERT_TRUE(progress->row(failedJob)->actionButton());
    QTest::mouseClick(progress->row(failedJob)->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !world.app().isBouncing() && !progress->progress().isRetrying(failedJob); }, 20000));
    shots.shot(*progress, "retried");

    QStringList expectedFiles;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        expectedFiles.append(stemFile(groups[i].name, i + 1, groups.size()));
        EXPECT_EQ(world.statuses().value(i), "done") << groups[i].name.toStdString();
    }
    expectedFiles.sort();
    EXPECT_EQ(QDir(world.output.path()).entryList(QDir::Files, QDir::Name), expectedFiles);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString file = QDir(world.output.path()).filePath(stemFile(groups[i].name, i + 1, groups.size()));
        EXPECT_EQ(qv::test::BounceScenario::tonesIn(logic, file), qv::test::BounceScenario::tonesOf(logic, groups[i].trackNames))
            << groups[i].name.toStdString();
    }
    EXPECT_EQ(world.notifier.notifications.size(), 1);

    QTest::keyClick(progress, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.start.progressSheet(); }));

    logic.quit();
    NamingSheetDriver(*rig.startBatch()).confirm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return world.appWorld.alerts.alerts().size() == 1; }));
    EXPECT_EQ(world.appWorld.alerts.alerts()[0].title, "Logic Pro Is Not Running");

    logic.launch();
    world.appWorld.world.mac.configure(
        [](qv::SimKnobs &knobs) { knobs.automationRefusals["System Events"] = {-1743, "not allowed"}; });
    NamingSheetDriver(*rig.startBatch()).confirm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return world.appWorld.alerts.alerts().size() == 2; }));
    QStringList buttons;
    for (const qv::Alert::Button &button : world.appWorld.alerts.alerts()[1].buttons) {
        buttons.append(button.title);
    }
    EXPECT_EQ(buttons, (QStringList{"Re-request Permission", "Open Settings", "OK"}));
    EXPECT_EQ(rig.start.progressSheet(), nullptr);
}
