#include "journeyrig.h"

#include "app/appstate.h"
#include "app/mainwindow.h"
#include "batch/batchbounceview.h"
#include "batch/batchstart.h"
#include "batch/bounceconfirmsheet.h"
#include "editor/stemgroupeditorview.h"
#include "guisupport/namingsheetdriver.h"
#include "model/stemgroupmanager.h"
#include "onboarding/widgettexts.h"
#include "platform/sim/simlogicpro.h"
#include "platform/sim/simtracklist.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

const QString kQuitWhileBouncing = QStringLiteral("Quit Quaverlay (will cancel bounce)");

TEST(QuitMidBatchJourney, TheStatusMenuAsksFirstAndTheFileMenuQuitsAtOnce)
{
    JourneyRig rig(QStringLiteral("quit-mid-batch"));
    rig.launchToEditor();
    const QList<StemGroup> groups = rig.state().stemGroupManager().stemGroups();
    ASSERT_GE(groups.size(), 3);
    const QString output = QDir::homePath() + QStringLiteral("/Music/Stems/Quit");
    ASSERT_TRUE(QDir().mkpath(output));

    rig.folderChooser().answerWith(QUrl::fromLocalFile(output));
    QTest::mouseClick(visibleButton(rig.editor(), QStringLiteral("Bounce All Stems")), Qt::LeftButton);
    ASSERT_NE(rig.batchStart().namingSheet(), nullptr);
    NamingSheetDriver naming(*rig.batchStart().namingSheet());
    const std::unique_ptr<JobStateHooks::HeldJob> hold = rig.holdAtFileWait(groups[1].name, [&] { naming.confirm(); });
    ASSERT_TRUE(hold->isHeld());
    ASSERT_TRUE(qv::test::waitUntil([&] { return rig.statusItem().lines().contains(kQuitWhileBouncing); }))
        << rig.statusItem().lines().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(qv::test::waitUntil([&] { return rig.batchStart().progressSheet() != nullptr; }));
    rig.shot(*rig.batchStart().progressSheet(), QStringLiteral("held-in-the-second-job"));

    rig.alerts().answerWith(QStringLiteral("Keep Running"));
    ASSERT_TRUE(rig.statusItem().choose(kQuitWhileBouncing));
    ASSERT_EQ(rig.alerts().alerts().size(), 1);
    const Alert &asked = rig.alerts().alerts()[0];
    EXPECT_EQ(asked.title, QStringLiteral("A bounce is in progress."));
    EXPECT_EQ(asked.message, QStringLiteral("Quit and cancel? Tracks will be unsoloed."));
    EXPECT_EQ(rig.quitRequests(), 0);
    EXPECT_TRUE(rig.state().isBouncing());
    EXPECT_NE(rig.logic().trackList()->soloedTracks(), QStringList()) << "the second stem still soloed";
    rig.shot(*rig.batchStart().progressSheet(), QStringLiteral("kept-running"));

    rig.alerts().answerWith(QStringLiteral("Quit and Cancel"));
    ASSERT_TRUE(rig.statusItem().choose(kQuitWhileBouncing));
    EXPECT_EQ(rig.quitRequests(), 0) << "not before the batch has ended";
    hold->release();
    ASSERT_TRUE(qv::test::waitUntil([&] { return rig.quitRequests() == 1; }));
    EXPECT_FALSE(rig.state().isBouncing());
    EXPECT_EQ(rig.logic().trackList()->soloedTracks(), QStringList());
    rig.shot(*rig.batchStart().progressSheet(), QStringLiteral("cancelled-by-quitting"));
    // The second stem's file was being written when the batch was cancelled; no later stem has one.
    const QStringList written = QDir(output).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(written.filter(QStringLiteral("_%1_01-").arg(groups[0].name)).size(), 1) << written.join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 2; i < groups.size(); ++i) {
        EXPECT_TRUE(written.filter(QStringLiteral("_%1_%2-").arg(groups[i].name).arg(i + 1, 2, 10, QLatin1Char('0'))).isEmpty())
            << written.join(QLatin1Char('\n')).toStdString();
    }
    // File ▸ Quit's key works while the sheet blocks the window: no question.
    QTest::keyClick(rig.batchStart().progressSheet(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(rig.quitRequests(), 2);
    EXPECT_EQ(rig.alerts().alerts().size(), 2) << "no question asked";
    QTest::keyClick(rig.batchStart().progressSheet(), Qt::Key_Escape);
    ASSERT_TRUE(qv::test::waitUntil([&] { return rig.batchStart().progressSheet() == nullptr; }));

    // File ▸ Quit by its shortcut: no question. Quitting hid the window; the
    // rig's quit leaves the process running, so it is shown again.
    rig.window().show();
    rig.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window()));
    QTest::keyClick(&rig.window(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(rig.quitRequests(), 3);
    EXPECT_EQ(rig.alerts().alerts().size(), 2) << "no question asked";
    rig.shot(QStringLiteral("quit-by-shortcut"));
}

} // namespace
} // namespace qv::test
