#include "app/appstate.h"
#include "app/orchestratorsignaladapter.h"
#include "guisupport/shotrecorder.h"
#include "model/stemgroupmanager.h"
#include "pipeline/bounceorchestrator.h"
#include "platform/sim/simtracklist.h"
#include "wiring/journeyapp.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using qv::OrchestratorState;
using qv::test::JourneyApp;

namespace {

QStringList menuTitles(const QMenu &menu)
{
    QStringList titles;
    for (const QAction *action : menu.actions()) {
        if (!action->isSeparator()) {
            titles.append(action->text());
        }
    }
    return titles;
}

// The closed menu drawn at its own size, as it would open.
QMenu &laidOut(QMenu &menu)
{
    menu.adjustSize();
    return menu;
}

} // namespace

TEST(SmokeJourney, ADemoBatchStoppedFromTheStatusMenu)
{
    JourneyApp journey;
    qv::test::ShotRecorder shots(QStringLiteral("smoke"));
    qv::MainWindow *window = journey.app().newWindow();
    shots.shot(*window, QStringLiteral("window"));
    ASSERT_EQ(journey.app().menuBarControllers().size(), 1u);

    qv::AppState &state = journey.state();
    state.importTracks(true);
    const qsizetype groups = state.stemGroupManager().stemGroups().size();
    ASSERT_GE(groups, 3);
    QTemporaryDir output;
    ASSERT_TRUE(state.setOutputFolder(QUrl::fromLocalFile(output.path())));

    QStringList whileBouncing;
    qv::OrchestratorSignalAdapter batch(state.bounceOrchestrator());
    QObject::connect(&batch, &qv::OrchestratorSignalAdapter::stateChanged, [&](const qv::OrchestratorSnapshot &now) {
        const bool secondJob = now.queue.size() > 1 && now.queue[1].status.kind() == qv::BounceJobStatus::Kind::bouncing;
        if (!whileBouncing.isEmpty() || now.state != OrchestratorState::awaitingFile || !secondJob) {
            return;
        }
        QMenu &menu = journey.statusMenu();
        whileBouncing = menuTitles(menu);
        shots.shot(laidOut(menu), QStringLiteral("status-menu-bouncing"));
        QAction *stop = qv::test::findAction(menu, QStringLiteral("Stop"));
        ASSERT_NE(stop, nullptr);
        stop->trigger();
    });
    bool ended = false;
    state.startBounce([&] { ended = true; });

    ASSERT_TRUE(ended);
    ASSERT_FALSE(whileBouncing.isEmpty()) << "the second job was bounced";
    EXPECT_TRUE(whileBouncing.first().startsWith(QStringLiteral("Quaverlay")));
    EXPECT_TRUE(whileBouncing.contains(QStringLiteral("Bouncing: %1 (2/%2)")
                                           .arg(state.bounceOrchestrator().snapshot().queue[1].stemGroup.name)
                                           .arg(groups)))
        << whileBouncing.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(whileBouncing.contains(QStringLiteral("Quit Quaverlay (will cancel bounce)")));

    const qv::OrchestratorSnapshot after = state.bounceOrchestrator().snapshot();
    EXPECT_EQ(after.queue[0].status.kind(), qv::BounceJobStatus::Kind::done);
    EXPECT_EQ(after.queue[1].status.kind(), qv::BounceJobStatus::Kind::done) << "Stop lets the job under way finish";
    for (qsizetype i = 2; i < after.queue.size(); ++i) {
        EXPECT_EQ(after.queue[i].status.kind(), qv::BounceJobStatus::Kind::skipped);
    }
    EXPECT_EQ(journey.wiring->logic().trackList()->soloedTracks(), QStringList());

    QMenu &menu = journey.statusMenu();
    EXPECT_FALSE(menuTitles(menu).contains(QStringLiteral("Stop")));
    EXPECT_EQ(menuTitles(menu).last(), QStringLiteral("Quit Quaverlay"));
    shots.shot(laidOut(menu), QStringLiteral("status-menu-after"));
    shots.shot(*window, QStringLiteral("window-after"));
    EXPECT_EQ(journey.quits, 0);
}
