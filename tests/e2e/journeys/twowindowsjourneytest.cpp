#include "journeyrig.h"

#include "app/appstate.h"
#include "app/mainwindow.h"
#include "app/quaverlayapp.h"
#include "batch/batchbounceview.h"
#include "batch/batchstart.h"
#include "batch/bounceconfirmsheet.h"
#include "editor/stemgroupeditorview.h"
#include "guisupport/namingsheetdriver.h"
#include "model/stemgroupmanager.h"
#include "onboarding/widgettexts.h"
#include "pipeline/bounceorchestrator.h"
#include "platform/sim/simlogicpro.h"
#include "platform/sim/simtracklist.h"
#include "support/bouncescenario.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Presses the editor's "Bounce All Stems", the folder panel answered with the
// folder; the naming sheet of that editor.
BounceConfirmSheet *openNamingSheetIn(JourneyRig &rig, StemGroupEditorView &editor, const QString &folder)
{
    rig.folderChooser().answerWith(QUrl::fromLocalFile(folder));
    QTest::mouseClick(visibleButton(editor, QStringLiteral("Bounce All Stems")), Qt::LeftButton);
    return editor.findChild<BatchStart *>()->namingSheet();
}

// The file names of the stems with tracks: the first stem's file name with
// each stem's name and number in place of the first's.
QStringList filesNamedLike(const QString &firstFileName, const QList<StemGroup> &groups)
{
    const auto part = [](const QString &text) { return QLatin1Char('_') + text + QLatin1Char('_'); };
    const auto number = [&groups](qsizetype index) {
        return QStringLiteral("%1-%2")
            .arg(index + 1, 2, 10, QLatin1Char('0'))
            .arg(groups.size(), 2, 10, QLatin1Char('0'));
    };
    QStringList names;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (!groups[i].trackNames.isEmpty()) {
            QString name = firstFileName;
            name.replace(part(groups[0].name), part(groups[i].name));
            names.append(name.replace(part(number(0)), part(number(i))));
        }
    }
    return names;
}

// Every stem's file in the folder holds exactly its tracks.
void expectStemsInFolder(JourneyRig &rig, const QString &folder, const QStringList &files,
                         const QList<StemGroup> &groups)
{
    QStringList sorted = files;
    sorted.sort();
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), sorted);
    qsizetype file = 0;
    for (const StemGroup &group : groups) {
        if (group.trackNames.isEmpty()) {
            continue;
        }
        EXPECT_EQ(BounceScenario::tonesIn(rig.logic(), QDir(folder).filePath(files.value(file++))),
                  BounceScenario::tonesOf(rig.logic(), group.trackNames))
            << group.name.toStdString();
    }
}

TEST(TwoWindowsJourney, TheSecondWindowsNamingWaitsForTheFirstWindowsBatch)
{
    JourneyRig rig(QStringLiteral("two-windows"));
    StemGroupEditorView &firstEditor = rig.launchToEditor();
    MainWindow *secondWindow = rig.app().newWindow();
    QApplication::processEvents();
    auto *secondEditor = secondWindow->findChild<StemGroupEditorView *>();
    ASSERT_NE(secondEditor, nullptr);
    BatchStart &secondStart = *secondEditor->findChild<BatchStart *>();
    const QList<StemGroup> groups = rig.state().stemGroupManager().stemGroups();
    ASSERT_GE(groups.size(), 3);

    const QString firstFolder = QDir::homePath() + QStringLiteral("/Music/Stems/First");
    const QString secondFolder = QDir::homePath() + QStringLiteral("/Music/Stems/Second");
    ASSERT_TRUE(QDir().mkpath(firstFolder) && QDir().mkpath(secondFolder));

    // The second window opens its naming sheet on a folder of its own...
    BounceConfirmSheet *secondSheet = openNamingSheetIn(rig, *secondEditor, secondFolder);
    ASSERT_NE(secondSheet, nullptr);
    NamingSheetDriver secondNaming(*secondSheet);
    secondNaming.setChecked(QStringLiteral("stemIndex"), false);
    secondNaming.typeVersion(QStringLiteral("second take"));
    const QString secondPreview = secondSheet->preview();

    // ...then the first window chooses its own and starts its batch.
    BounceConfirmSheet *firstSheet = openNamingSheetIn(rig, firstEditor, firstFolder);
    ASSERT_NE(firstSheet, nullptr);
    NamingSheetDriver firstNaming(*firstSheet);
    firstNaming.setChecked(QStringLiteral("date"), false);
    const QString firstPreview = firstSheet->preview();
    EXPECT_EQ(firstPreview, QStringLiteral("Midnight Drive_%1_01-%2_v001.wav")
                                .arg(groups[0].name)
                                .arg(groups.size(), 2, 10, QLatin1Char('0')));
    const std::unique_ptr<JobStateHooks::HeldJob> hold =
        rig.holdAtFileWait(groups[1].name, [&] { firstNaming.confirm(); });
    ASSERT_TRUE(hold->isHeld());

    // While it runs, the second window's confirm starts and changes nothing, and says why.
    const Session during = rig.state().currentSession();
    secondNaming.confirm();
    ASSERT_EQ(rig.alerts().alerts().size(), 1);
    EXPECT_EQ(rig.alerts().alerts()[0].title, QStringLiteral("Another Bounce Is Under Way"));
    EXPECT_EQ(rig.state().currentSession(), during);
    EXPECT_EQ(secondStart.progressSheet(), nullptr);
    EXPECT_TRUE(secondSheet->isVisible()) << "its choices stay for later";
    rig.shot(*secondWindow, QStringLiteral("second-window-while-the-first-bounces"));
    rig.shot(*secondSheet, QStringLiteral("second-naming-sheet-kept"));
    hold->release();

    ASSERT_TRUE(qv::test::waitUntil([&] {
        BatchBounceView *progress = rig.batchStart().progressSheet();
        return progress && progress->progress().isComplete() && !rig.state().isBatchUnderWay();
    }));
    BatchBounceView &firstProgress = *rig.batchStart().progressSheet();
    const auto idsOf = [](const BatchBounceView &sheet) {
        QList<QUuid> ids;
        for (const BounceJob &job : sheet.progress().jobs()) {
            ids.append(job.id);
        }
        return ids;
    };
    const QList<QUuid> firstJobs = idsOf(firstProgress);
    EXPECT_EQ(firstProgress.progress().done(), groups.size());
    EXPECT_EQ(rig.notifier().notifications.size(), 1);
    const QStringList firstFiles = filesNamedLike(firstPreview, groups);
    expectStemsInFolder(rig, firstFolder, firstFiles, groups);
    EXPECT_TRUE(QDir(secondFolder).isEmpty());
    rig.shot(firstProgress, QStringLiteral("first-progress-sheet-done"));

    // Once it has ended, the second window's choices start its own batch into its folder.
    secondNaming.confirm();
    ASSERT_TRUE(qv::test::waitUntil([&] {
        BatchBounceView *progress = secondStart.progressSheet();
        return progress && progress->progress().isComplete() && !rig.state().isBatchUnderWay();
    }));
    BatchBounceView &secondProgress = *secondStart.progressSheet();
    EXPECT_EQ(secondProgress.progress().done(), groups.size());
    EXPECT_TRUE(secondPreview.endsWith(QStringLiteral("_second take.wav"))) << secondPreview.toStdString();
    expectStemsInFolder(rig, secondFolder, filesNamedLike(secondPreview, groups), groups);
    expectStemsInFolder(rig, firstFolder, firstFiles, groups);
    EXPECT_EQ(idsOf(firstProgress), firstJobs) << "each sheet shows only the batch it started";
    EXPECT_EQ(rig.notifier().notifications.size(), 2);
    rig.shot(secondProgress, QStringLiteral("second-progress-sheet-done"));
    EXPECT_EQ(rig.logic().trackList()->soloedTracks(), QStringList());
}

} // namespace
} // namespace qv::test
