#include "journeyrig.h"

#include "app/appstate.h"
#include "app/mainwindow.h"
#include "batch/batchbounceview.h"
#include "batch/batchstart.h"
#include "batch/bounceconfirmsheet.h"
#include "editor/headerrowview.h"
#include "batch/jobrowview.h"
#include "editor/stemgroupeditorview.h"
#include "guisupport/namingsheetdriver.h"
#include "model/stemgroupmanager.h"
#include "onboarding/widgettexts.h"
#include "pipeline/bounceorchestrator.h"
#include "platform/sim/simlogicpro.h"
#include "platform/sim/simtracklist.h"
#include "support/bouncescenario.h"

#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

QPushButton *bounceAllStems(const StemGroupEditorView &editor)
{
    return qobject_cast<QPushButton *>(visibleButton(editor, QStringLiteral("Bounce All Stems")));
}

// Presses "Bounce All Stems", the folder panel answered with the folder.
BounceConfirmSheet *openNamingSheet(JourneyRig &rig, const QString &folder)
{
    rig.folderChooser().answerWith(QUrl::fromLocalFile(folder));
    QTest::mouseClick(bounceAllStems(rig.editor()), Qt::LeftButton);
    return rig.batchStart().namingSheet();
}

QStringList statusLinesWith(const RecordingStatusItem &item, const QString &start)
{
    return item.lines().filter(QRegularExpression(QStringLiteral("^\\s*") + QRegularExpression::escape(start)));
}

TEST(BatchRoadJourney, EveryStemOnDiskAfterARetryAndTheChoicesKeptForTheNextLaunch)
{
    JourneyRig rig(QStringLiteral("batch-road"));
    StemGroupEditorView &editor = rig.launchToEditor();
    QTest::mouseClick(editor.headerRow().addButton(), Qt::LeftButton);
    const QList<StemGroup> groups = rig.state().stemGroupManager().stemGroups();
    ASSERT_GE(groups.size(), 4);
    ASSERT_TRUE(groups.last().trackNames.isEmpty()) << "the new group";
    rig.shot(QStringLiteral("editor-with-groups"));

    const QString output = QDir::homePath() + QStringLiteral("/Music/Stems/Midnight Drive");
    ASSERT_TRUE(QDir().mkpath(output));
    BounceConfirmSheet *sheet = openNamingSheet(rig, output);
    ASSERT_EQ(rig.folderChooser().requests.size(), 1);
    EXPECT_EQ(rig.folderChooser().requests[0].initialFolder,
              QUrl::fromLocalFile(QDir::homePath() + QStringLiteral("/Music/Stems")));
    EXPECT_EQ(rig.folderChooser().requests[0].acceptLabel, QStringLiteral("Select Output Folder"));
    ASSERT_NE(sheet, nullptr);
    NamingSheetDriver naming(*sheet);
    naming.setChecked(QStringLiteral("date"), false);
    naming.typeVersion(QStringLiteral("mix2"));
    const qsizetype count = groups.size();
    const QString preview = sheet->preview();
    EXPECT_EQ(preview, QStringLiteral("Midnight Drive_%1_01-%2_mix2.wav")
                           .arg(groups[0].name)
                           .arg(count, 2, 10, QLatin1Char('0')));
    const QStringList order = naming.rowIds();
    rig.shot(QStringLiteral("naming-sheet"));
    rig.shot(*sheet, QStringLiteral("naming-sheet-alone"));

    // The second stem fails: its bounce dialog never comes, for it alone.
    const QString failing = groups[1].name;
    const QString held = groups[2].name;
    SimLogicPro &logic = rig.logic();
    rig.hooks().add(OrchestratorState::soling, failing,
                    [&logic] { logic.configure([](SimLogicKnobs &knobs) { knobs.bounce.dialogAppears = false; }); });
    rig.hooks().add(OrchestratorState::soling, held,
                    [&logic] { logic.configure([](SimLogicKnobs &knobs) { knobs.bounce.dialogAppears = true; }); });
    const std::unique_ptr<JobStateHooks::HeldJob> hold = rig.holdAtFileWait(held, [&] { naming.confirm(); });
    ASSERT_TRUE(hold->isHeld());
    ASSERT_TRUE(qv::test::waitUntil([&] { return rig.batchStart().progressSheet() != nullptr; }));
    BatchBounceView &progress = *rig.batchStart().progressSheet();
    // The first stem done, the second failed: the third is "2" of all.
    const QString bouncing = QStringLiteral("Bouncing: %1 (2/%2) (off)").arg(held).arg(count);
    ASSERT_TRUE(qv::test::waitUntil([&] { return rig.statusItem().lines().contains(bouncing); }))
        << rig.statusItem().lines().join(QLatin1Char('\n')).toStdString();
    const QStringList lines = rig.statusItem().lines();
    EXPECT_TRUE(lines.value(lines.indexOf(bouncing) + 1).contains(QStringLiteral("%"))) << "the progress bar under it";
    EXPECT_EQ(progress.progress().failed(), 1);
    rig.shot(QStringLiteral("mid-batch"));
    rig.shot(progress, QStringLiteral("progress-sheet-mid-batch"));
    hold->release();

    ASSERT_TRUE(qv::test::waitUntil([&] { return progress.progress().isComplete() && !rig.state().isBouncing(); }));
    EXPECT_TRUE(visiblePlainTexts(progress).contains(QStringLiteral("Completed with errors · %1 done, 1 failed").arg(count - 2)))
        << visiblePlainTexts(progress).join(QLatin1Char('\n')).toStdString();
    const OrchestratorSnapshot ended = rig.state().bounceOrchestrator().snapshot();
    ASSERT_EQ(ended.queue.size(), count);
    EXPECT_TRUE(visiblePlainTexts(progress).contains(QStringLiteral("No tracks assigned")));
    rig.shot(progress, QStringLiteral("progress-sheet-completed-with-errors"));

    JobRowView *failedRow = progress.row(ended.queue[1].id);
    ASSERT_NE(failedRow, nullptr);
    ASSERT_NE(failedRow->actionButton(), nullptr);
    QTest::mouseClick(failedRow->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(qv::test::waitUntil([&] {
        return !rig.state().isBouncing() && !progress.progress().isRetrying(ended.queue[1].id);
    }));
    EXPECT_EQ(progress.progress().failed(), 0);
    rig.shot(progress, QStringLiteral("progress-sheet-retried"));

    ASSERT_EQ(rig.notifier().notifications.size(), 1);
    EXPECT_EQ(rig.notifier().notifications[0].title, QStringLiteral("Quaverlay"));
    EXPECT_TRUE(rig.notifier().notifications[0].body.startsWith(
        QStringLiteral("%1 done, 1 failed · ").arg(count - 2)))
        << rig.notifier().notifications[0].body.toStdString();

    QTest::mouseClick(progress.openInFinderButton(), Qt::LeftButton);
    EXPECT_EQ(rig.revealer().revealed, QList<QUrl>({QUrl::fromLocalFile(output)}));
    QTest::keyClick(&progress, Qt::Key_Escape);
    ASSERT_TRUE(qv::test::waitUntil([&] { return rig.batchStart().progressSheet() == nullptr; }));
    rig.shot(QStringLiteral("after-the-batch"));

    // On disk: one file per stem with tracks, holding exactly its tracks.
    QStringList expected;
    for (qsizetype i = 0; i + 1 < count; ++i) {
        expected.append(QStringLiteral("Midnight Drive_%1_%2-%3_mix2.wav")
                            .arg(groups[i].name)
                            .arg(i + 1, 2, 10, QLatin1Char('0'))
                            .arg(count, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(BounceScenario::tonesIn(logic, QDir(output).filePath(expected.last())),
                  BounceScenario::tonesOf(logic, groups[i].trackNames))
            << groups[i].name.toStdString();
    }
    EXPECT_EQ(expected.first(), preview) << "the first stem's file is named as the sheet showed";
    expected.sort();
    EXPECT_EQ(QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), expected);
    EXPECT_EQ(logic.trackList()->soloedTracks(), QStringList());
    EXPECT_TRUE(statusLinesWith(rig.statusItem(), QStringLiteral("Bouncing")).isEmpty())
        << rig.statusItem().lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rig.statusItem().lines().last(), QStringLiteral("Quit Quaverlay"));

    // The next launch starts where this one ended.
    StemGroupEditorView &again = rig.relaunchToEditor();
    rig.folderChooser().answerWith(QUrl::fromLocalFile(output));
    QTest::mouseClick(bounceAllStems(again), Qt::LeftButton);
    ASSERT_EQ(rig.folderChooser().requests.size(), 1);
    EXPECT_EQ(rig.folderChooser().requests[0].initialFolder, QUrl::fromLocalFile(output));
    BounceConfirmSheet *next = rig.batchStart().namingSheet();
    ASSERT_NE(next, nullptr);
    NamingSheetDriver nextNaming(*next);
    EXPECT_EQ(nextNaming.rowIds(), order);
    EXPECT_FALSE(nextNaming.checkBox(QStringLiteral("date"))->isChecked());
    rig.shot(*next, QStringLiteral("relaunched-naming-sheet"));
    nextNaming.cancel();
}

} // namespace
} // namespace qv::test
