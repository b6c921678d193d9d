#include "journeyrig.h"

#include "app/appstate.h"
#include "app/mainwindow.h"
#include "batch/batchbounceview.h"
#include "batch/batchstart.h"
#include "batch/bounceconfirmsheet.h"
#include "editor/coachmarkoverlay.h"
#include "editor/stemgroupeditorview.h"
#include "guisupport/namingsheetdriver.h"
#include "model/stemgroupmanager.h"
#include "onboarding/widgettexts.h"
#include "platform/sim/simlogicpro.h"
#include "platform/sim/simtracklist.h"
#include "support/bouncescenario.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace qv::test {
namespace {

// The first launch to the end of a batch on the threads the application
// itself runs: the GUI thread, the automation strand, the script queue, the
// orchestrator's and the background worker, with real (sped-up) time. Every
// GUI-only and strand-only entry point checks its thread on the way.
TEST(ApplicationThreadsJourney, FirstLaunchThroughTheOnboardingToEveryStemOnDisk)
{
    JourneyRig rig(QStringLiteral("application-threads"), SimProject::demo(), JourneyRig::Runtime::application);
    MainWindow &window = rig.launch([](SimMacOS &mac) { mac.configure([](SimKnobs &knobs) { knobs.trusted = false; }); });
    ASSERT_NE(visibleButton(window, QStringLiteral("Get Started")), nullptr);
    rig.shot(QStringLiteral("welcome"));

    JourneyRig::press(window, QStringLiteral("Get Started"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return shows(window, QStringLiteral("One permission to grant")); }));
    rig.shot(QStringLiteral("accessibility"));

    rig.mac().configure([](SimKnobs &knobs) { knobs.trusted = true; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return shows(window, QStringLiteral("How Quaverlay works")); }));
    rig.shot(QStringLiteral("instructions"));
    JourneyRig::press(window, QStringLiteral("Next"));

    const QString trackCount = QStringLiteral("%1 tracks found").arg(rig.logic().project().tracks.size());
    ASSERT_TRUE(qv::test::waitUntil([&] { return shows(window, trackCount); }));
    rig.shot(QStringLiteral("set-up-stems"));
    JourneyRig::press(window, QStringLiteral("Next"));

    StemGroupEditorView &editor = rig.editor();
    ASSERT_TRUE(qv::test::waitUntil([&] {
        auto *overlay = static_cast<CoachMarkOverlay *>(editor.coachMarkOverlay());
        if (overlay) {
            QTest::mouseClick(overlay->mainButton(), Qt::LeftButton);
        }
        return overlay == nullptr && editor.findChildren<CoachMarkOverlay *>().isEmpty();
    }));
    const QList<StemGroup> groups = rig.state().stemGroupManager().stemGroups();
    ASSERT_GE(groups.size(), 3) << "the suggestions taken";
    rig.shot(QStringLiteral("editor"));

    // The batch, every stem named as the sheet shows it.
    const QString output = QDir::homePath() + QStringLiteral("/Music/Stems/Threads");
    ASSERT_TRUE(QDir().mkpath(output));
    rig.folderChooser().answerWith(QUrl::fromLocalFile(output));
    JourneyRig::press(editor, QStringLiteral("Bounce All Stems"));
    BounceConfirmSheet *sheet = rig.batchStart().namingSheet();
    ASSERT_NE(sheet, nullptr);
    NamingSheetDriver naming(*sheet);
    naming.setChecked(QStringLiteral("date"), false);
    naming.typeVersion(QStringLiteral("threads"));
    naming.confirm();

    ASSERT_TRUE(qv::test::waitUntil([&] { return rig.batchStart().progressSheet() != nullptr; }));
    BatchBounceView &progress = *rig.batchStart().progressSheet();
    // Eight stems at ten times real time: a minute bounds it even under the sanitizers.
    ASSERT_TRUE(qv::test::waitUntil([&] { return progress.progress().isComplete() && !rig.state().isBouncing(); },
                                    std::chrono::minutes(1)));
    EXPECT_EQ(progress.progress().failed(), 0);
    rig.shot(progress, QStringLiteral("progress-sheet-complete"));

    const qsizetype count = groups.size();
    QStringList expected;
    for (qsizetype i = 0; i < count; ++i) {
        expected.append(QStringLiteral("Midnight Drive_%1_%2-%3_threads.wav")
                            .arg(groups[i].name)
                            .arg(i + 1, 2, 10, QLatin1Char('0'))
                            .arg(count, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(BounceScenario::tonesIn(rig.logic(), QDir(output).filePath(expected.last())),
                  BounceScenario::tonesOf(rig.logic(), groups[i].trackNames))
            << groups[i].name.toStdString();
    }
    expected.sort();
    EXPECT_EQ(QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), expected);
    EXPECT_EQ(rig.logic().trackList()->soloedTracks(), QStringList());
}

} // namespace
} // namespace qv::test
