#include "app/appicons.h"
#include "app/menubarcontroller.h"
#include "app/orchestratorsignaladapter.h"
#include "app/templateloadnotifier.h"
#include "guisupport/menuactions.h"
#include "model/sessiontemplatestore.h"
#include "platform/linux/qsystemtrayiconstatusitem.h"
#include "platform/sim/simtracklist.h"
#include "support/batchharness.h"
#include "support/filecontents.h"
#include "support/holdingexecutor.h"
#include "support/recordingalertpresenter.h"
#include "support/recordingstatusitem.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using qv::BounceJobStatus;
using qv::OrchestratorState;
using qv::test::BatchHarness;

namespace {

const QList<qv::StemGroup> kThree =
    BatchHarness::groups({{"Drums", {"Kick", "Snare"}}, {"Bass", {"Bass DI"}}, {"Keys", {"Piano"}}});

const QString kQuitDuringBatch = QStringLiteral("Quit Quaverlay (will cancel bounce)");

// The menu's line of what is bouncing, empty when it shows none.
QString bouncingLine(const QMenu &menu)
{
    return qv::test::menuLines(menu).filter(QRegularExpression(QStringLiteral("^Bouncing: "))).value(0);
}

class MenuBarControllerTest : public testing::Test {
protected:
    MenuBarControllerTest()
    {
        qv::Session saved = qv::Session::makeDefault(harness.world.clock.wallNow());
        saved.name = QStringLiteral("Drums & Bass");
        qv::test::writeFile(m_templatesFolder.filePath(QStringLiteral("band.json")),
                            QJsonDocument(saved.toJson()).toJson());
        m_templates = std::make_unique<qv::SessionTemplateStore>(m_templatesFolder.path());
        makeController(harness.inlineExecutor);
    }

    // A new controller, in place of the one before, coming back on the given GUI
    // executor and showing itself in the given item, else in a recording one.
    void makeController(qv::Executor &gui, std::unique_ptr<qv::StatusItem> item = nullptr)
    {
        if (!item) {
            auto recording = std::make_unique<qv::test::RecordingStatusItem>();
            statusItem = recording.get();
            item = std::move(recording);
        }
        controller = std::make_unique<qv::MenuBarController>(
            qv::MenuBarController::Services{harness.orchestrator(), harness.scenario.controller,
                                            harness.inlineExecutor, gui, *m_templates, harness.world.clock, alerts,
                                            notifier},
            qv::MenuBarController::ApplicationActions{[this] { ++windowsRaised; }, [this] { quit(); }},
            std::move(item));
    }

    // A state as the orchestrator would send it, without running a batch.
    void send(OrchestratorState state, const QList<BounceJobStatus> &statuses,
              const QList<qv::StemGroup> &groups = kThree)
    {
        qv::OrchestratorSnapshot snapshot;
        snapshot.state = state;
        for (qsizetype i = 0; i < statuses.size(); ++i) {
            qv::BounceJob job = qv::BounceJob::forGroup(groups[i]);
            job.status = statuses[i];
            snapshot.queue.append(job);
        }
        Q_EMIT controller->findChild<qv::OrchestratorSignalAdapter *>()->stateChanged(snapshot);
    }

    QStringList soloedTracks() const { return harness.world.logic.trackList()->soloedTracks(); }

    BatchHarness harness;
    qv::test::RecordingAlertPresenter alerts;
    qv::TemplateLoadNotifier notifier;
    qv::test::RecordingStatusItem *statusItem = nullptr;
    std::unique_ptr<qv::MenuBarController> controller;
    int windowsRaised = 0;
    std::function<void()> quit = [] {};

private:
    QTemporaryDir m_templatesFolder;
    std::unique_ptr<qv::SessionTemplateStore> m_templates;
};

using Kind = BounceJobStatus::Kind;

TEST_F(MenuBarControllerTest, AppliesAStateAtMostOnceASecondButAlwaysTheReturnToIdle)
{
    EXPECT_EQ(statusItem->symbol(), QStringLiteral("music.note.list"));
    EXPECT_EQ(statusItem->description(), QStringLiteral("Quaverlay"));
    EXPECT_TRUE(statusItem->lines().contains(QStringLiteral("  Drums & Bass")));

    send(OrchestratorState::soling, {Kind::soling, Kind::pending, Kind::pending});
    EXPECT_EQ(statusItem->symbol(), QStringLiteral("arrow.triangle.2.circlepath"));
    EXPECT_EQ(statusItem->description(), QStringLiteral("Quaverlay — Bouncing"));
    const QStringList first = statusItem->lines();
    EXPECT_TRUE(first.contains(QStringLiteral("Bouncing: Drums (1/3) (off)")));
    const int builds = statusItem->menuBuilds();

    harness.world.clock.advance(400ms);
    send(OrchestratorState::preflight, {Kind::done, Kind::bouncing, Kind::pending});
    EXPECT_EQ(statusItem->symbol(), QStringLiteral("arrow.triangle.2.circlepath")) << "skipped";
    EXPECT_EQ(statusItem->lines(), first);
    EXPECT_EQ(statusItem->menuBuilds(), builds);

    harness.world.clock.advance(200ms);
    send(OrchestratorState::idle, {Kind::done, Kind::done, Kind::done});
    EXPECT_EQ(statusItem->symbol(), QStringLiteral("music.note.list"));
    EXPECT_EQ(statusItem->description(), QStringLiteral("Quaverlay"));
    EXPECT_FALSE(statusItem->lines().contains(QStringLiteral("Stop")));
    EXPECT_EQ(statusItem->lines().last(), QStringLiteral("Quit Quaverlay"));

    harness.world.clock.advance(1s);
    send(OrchestratorState::awaitingFile, {Kind::bouncing, Kind::pending, Kind::pending});
    EXPECT_EQ(statusItem->symbol(), QStringLiteral("arrow.triangle.2.circlepath")) << "a whole second later";
}

TEST_F(MenuBarControllerTest, StopLetsTheJobUnderWayFinishAndSkipsTheRest)
{
    harness.on(OrchestratorState::awaitingFile, QStringLiteral("Bass"),
               [&] { EXPECT_TRUE(statusItem->choose(QStringLiteral("Stop"))) << statusItem->lines().join('\n').toStdString(); });
    const qv::OrchestratorSnapshot batch = harness.runBatch(kThree);

    EXPECT_EQ(BatchHarness::statuses(batch), QStringList({"done", "done", "skipped"}));
    EXPECT_TRUE(batch.isCancelled);
    EXPECT_EQ(statusItem->symbol(), QStringLiteral("music.note.list"));
    EXPECT_TRUE(alerts.alerts().isEmpty());
}

// A menu opened during a batch stays open under the pointer while the states
// come in, follows them in place, and its Stop stops the batch. It closes at
// the batch's end, as its rows leave.
TEST_F(MenuBarControllerTest, AMenuOpenDuringABatchStaysOpenFollowsItAndStopsIt)
{
    auto tray = std::make_unique<qv::QSystemTrayIconStatusItem>(&qv::AppIcons::statusIcon);
    qv::QSystemTrayIconStatusItem &item = *tray;
    makeController(harness.inlineExecutor, std::move(tray));
    // Opened by the user once the first job shows.
    QPointer<QMenu> shown;
    bool opened = false;
    struct Seen {
        qv::Clock::TimePoint at;
        QString bouncing;
    };
    std::vector<Seen> seen;
    std::vector<QString> faults;
    QPointer<QAction> firstStop;
    qv::OrchestratorSignalAdapter watcher(harness.orchestrator());
    QObject::connect(&watcher, &qv::OrchestratorSignalAdapter::stateChanged, [&](const qv::OrchestratorSnapshot &sent) {
        // What a running event loop would do with a menu let go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!opened || sent.state == OrchestratorState::idle) {
            return;
        }
        if (shown.isNull() || item.menu() != shown.data() || !shown->isVisible() || !shown->isEnabled()) {
            faults.push_back(QStringLiteral("closed at ") + qv::toString(sent.state));
            return;
        }
        seen.push_back({harness.world.clock.now(), bouncingLine(*shown)});
        if (firstStop.isNull()) {
            firstStop = qv::test::findAction(*shown, QStringLiteral("Stop"));
        }
    });
    harness.on(OrchestratorState::awaitingFile, QStringLiteral("Drums"), [&] {
        shown = item.menu();
        qv::test::openAt(*shown, QPoint(40, 40));
        opened = true;
    });
    harness.on(OrchestratorState::awaitingFile, QStringLiteral("Bass"), [&] {
        ASSERT_FALSE(shown.isNull());
        QAction *stop = qv::test::findAction(*shown, QStringLiteral("Stop"));
        ASSERT_NE(stop, nullptr);
        ASSERT_TRUE(stop->isEnabled());
        EXPECT_EQ(stop, firstStop.data()) << "the same item since it first showed";
        stop->trigger();
    });
    const qv::OrchestratorSnapshot batch = harness.runBatch(kThree);

    EXPECT_EQ(faults, std::vector<QString>()) << "the menu was closed under the pointer";
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(seen.back().at - seen.front().at, 3s) << "states for several seconds";
    QStringList bouncingLines;
    for (const Seen &state : seen) {
        if (!state.bouncing.isEmpty() && !bouncingLines.contains(state.bouncing)) {
            bouncingLines.append(state.bouncing);
        }
    }
    EXPECT_EQ(bouncingLines, QStringList({"Bouncing: Drums (1/3) (off)", "Bouncing: Bass (2/3) (off)"}))
        << "the open menu follows the batch";
    EXPECT_EQ(BatchHarness::statuses(batch), QStringList({"done", "done", "skipped"}));
    EXPECT_TRUE(batch.isCancelled);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(item.menu(), shown.data());
    EXPECT_FALSE(shown->isVisible()) << "closed as its rows left";
    EXPECT_EQ(bouncingLine(*shown), QString()) << "back to idle at once";
    EXPECT_EQ(qv::test::findAction(*shown, QStringLiteral("Stop")), nullptr);
    EXPECT_EQ(shown->actions().last()->text(), QStringLiteral("Quit Quaverlay"));
}

// The pointer on Stop as the batch ends: the rows of the batch leave the open
// menu, and the click that follows, aimed at Stop, runs nothing else.
TEST_F(MenuBarControllerTest, AClickAimedAtStopAsTheBatchEndsRunsNothingElse)
{
    int quits = 0;
    quit = [&] { ++quits; };
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QPoint corner : {available.topRight(), available.bottomRight()}) {
        SCOPED_TRACE(corner.y() == available.top() ? "top" : "bottom");
        auto tray = std::make_unique<qv::QSystemTrayIconStatusItem>(&qv::AppIcons::statusIcon);
        QMenu &menu = *tray->menu();
        makeController(harness.inlineExecutor, std::move(tray));
        harness.world.clock.advance(1s);
        send(OrchestratorState::awaitingFile, {Kind::done, Kind::done, Kind::bouncing});
        ASSERT_TRUE(qv::test::openAt(menu, corner));
        QAction *stop = qv::test::findAction(menu, QStringLiteral("Stop"));
        ASSERT_NE(stop, nullptr);
        const QPoint onStop = menu.geometry().topLeft() + menu.actionGeometry(stop).center();
        QTest::mouseMove(menu.windowHandle(), onStop - menu.geometry().topLeft());

        send(OrchestratorState::idle, {Kind::done, Kind::done, Kind::done});
        if (menu.isVisible() && menu.geometry().contains(onStop)) {
            QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, {}, onStop - menu.geometry().topLeft());
        }
        EXPECT_FALSE(menu.isVisible()) << "closed as the rows under the pointer moved";
        EXPECT_EQ(quits, 0);
        EXPECT_EQ(windowsRaised, 0);
        EXPECT_FALSE(harness.orchestrator().snapshot().isCancelled);
        menu.hide();
    }
}

// An open menu that changes size keeps the corner that faces its icon, as one
// opened in its new size would, and is never wider than its screen: a long
// group name gives way to an ellipsis before the count, the bar's percentage,
// the submenu's arrow and the shortcut do. Under a tray at the top and at the bottom.
TEST_F(MenuBarControllerTest, AnOpenMenuKeepsTheCornerFacingItsIconAndFitsItsScreen)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QString longName = QStringLiteral("Strings").repeated(26).left(180);
    const QList<qv::StemGroup> groups =
        BatchHarness::groups({{"Drums", {"Kick"}}, {longName, {"Violin"}}, {"Bass", {"Bass DI"}}});
    for (const QPoint corner : {available.topRight(), available.bottomRight()}) {
        const bool top = corner.y() == available.top();
        SCOPED_TRACE(top ? "top" : "bottom");
        auto tray = std::make_unique<qv::QSystemTrayIconStatusItem>(&qv::AppIcons::statusIcon);
        QMenu &menu = *tray->menu();
        makeController(harness.inlineExecutor, std::move(tray));
        harness.world.clock.advance(1s);
        send(OrchestratorState::soling, {Kind::soling, Kind::pending, Kind::pending}, groups);
        ASSERT_TRUE(qv::test::openAt(menu, corner));
        const QPoint facing = top ? menu.geometry().topRight() : menu.geometry().bottomRight();
        ASSERT_LE((facing - corner).manhattanLength(), 2) << "opened against its icon";

        const struct {
            OrchestratorState state;
            QList<BounceJobStatus> statuses;
            QString bouncing;
        } steps[] = {
            {OrchestratorState::awaitingFile, {Kind::done, Kind::bouncing, Kind::pending}, QStringLiteral("(2/3)")},
            {OrchestratorState::soling, {Kind::done, Kind::done, Kind::soling}, QStringLiteral("Bouncing: Bass (3/3)")},
        };
        for (const auto &step : steps) {
            harness.world.clock.advance(1s);
            send(step.state, step.statuses, groups);
            SCOPED_TRACE(step.bouncing.toStdString());
            ASSERT_TRUE(menu.isVisible()) << "only titles changed";
            EXPECT_TRUE(available.contains(menu.geometry()))
                << menu.x() << "," << menu.y() << " to " << menu.geometry().right() << "," << menu.geometry().bottom();
            EXPECT_EQ(menu.size(), menu.sizeHint()) << "every title and shortcut whole";
            EXPECT_EQ(top ? menu.geometry().topRight() : menu.geometry().bottomRight(), facing);
            const QString bouncing = bouncingLine(menu);
            EXPECT_TRUE(bouncing.endsWith(step.bouncing + QStringLiteral(" (off)"))) << bouncing.toStdString();
        }
        harness.world.clock.advance(1s);
        send(OrchestratorState::awaitingFile, {Kind::done, Kind::bouncing, Kind::pending}, groups);
        const QString shortened = bouncingLine(menu);
        EXPECT_TRUE(shortened.startsWith(QStringLiteral("Bouncing: Strings"))) << shortened.toStdString();
        EXPECT_TRUE(shortened.contains(QChar(0x2026))) << shortened.toStdString();
        EXPECT_GT(menu.width(), available.width() * 3 / 4) << "shortened no more than it must";
        EXPECT_EQ(menu.actions().last()->text(), kQuitDuringBatch);
        menu.hide();
    }
}

TEST_F(MenuBarControllerTest, KeepRunningChangesNothing)
{
    int quits = 0;
    quit = [&] { ++quits; };
    alerts.answerWith(QStringLiteral("Keep Running"));
    harness.on(OrchestratorState::awaitingFile, QStringLiteral("Bass"),
               [&] { EXPECT_TRUE(statusItem->choose(kQuitDuringBatch)); });
    const qv::OrchestratorSnapshot batch = harness.runBatch(kThree);

    ASSERT_EQ(alerts.alerts().size(), 1);
    const qv::Alert &alert = alerts.alerts().first();
    EXPECT_EQ(alert.title, QStringLiteral("A bounce is in progress."));
    EXPECT_EQ(alert.message, QStringLiteral("Quit and cancel? Tracks will be unsoloed."));
    ASSERT_EQ(alert.buttons.size(), 2);
    EXPECT_EQ(alert.buttons[0].title, QStringLiteral("Quit and Cancel"));
    EXPECT_EQ(alert.buttons[1].title, QStringLiteral("Keep Running"));
    EXPECT_EQ(BatchHarness::statuses(batch), QStringList({"done", "done", "done"}));
    EXPECT_FALSE(batch.isCancelled);
    EXPECT_EQ(quits, 0);
}

TEST_F(MenuBarControllerTest, QuitAndCancelClearsEverySoloOnceTheBatchHasEndedThenQuits)
{
    struct AtQuit {
        OrchestratorState state;
        QStringList soloed;
    };
    std::vector<AtQuit> quits;
    quit = [&] { quits.push_back({harness.orchestrator().snapshot().state, soloedTracks()}); };
    harness.on(OrchestratorState::awaitingFile, QStringLiteral("Bass"), [&] {
        ASSERT_EQ(soloedTracks(), QStringList({"Bass DI"}));
        EXPECT_TRUE(statusItem->choose(kQuitDuringBatch));
        EXPECT_TRUE(quits.empty()) << "not before the batch has ended";
    });
    const qv::OrchestratorSnapshot batch = harness.runBatch(kThree);

    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0].state, OrchestratorState::idle);
    EXPECT_EQ(quits[0].soloed, QStringList());
    EXPECT_EQ(BatchHarness::statuses(batch).mid(0, 1), QStringList({"done"}));
    EXPECT_EQ(BatchHarness::statuses(batch).last(), QStringLiteral("skipped"));
}

TEST_F(MenuBarControllerTest, AControllerGoneBeforeTheSolosAreClearedDoesNotQuit)
{
    qv::test::HoldingExecutor gui;
    makeController(gui);
    int quits = 0;
    quit = [&] { ++quits; };
    send(OrchestratorState::awaitingFile, {Kind::bouncing, Kind::pending, Kind::pending});

    gui.hold();
    EXPECT_TRUE(statusItem->choose(kQuitDuringBatch));
    EXPECT_EQ(gui.heldCount(), 1u) << "the solos cleared, the quit on its way";
    controller.reset();
    gui.release();

    EXPECT_EQ(quits, 0);
}

TEST_F(MenuBarControllerTest, OpenAndPickedTemplatesBringAWindowAndPostTheTemplateOnce)
{
    QSignalSpy posted(&notifier, &qv::TemplateLoadNotifier::quaverlayLoadTemplate);
    EXPECT_TRUE(statusItem->choose(QStringLiteral("Open Quaverlay")));
    EXPECT_EQ(windowsRaised, 1);
    EXPECT_EQ(posted.count(), 0);

    EXPECT_TRUE(statusItem->choose(QStringLiteral("Drums & Bass")));
    EXPECT_EQ(windowsRaised, 2);
    ASSERT_EQ(posted.count(), 1);
    EXPECT_EQ(posted.first().first().value<qv::Session>().name, QStringLiteral("Drums & Bass"));
}

TEST_F(MenuBarControllerTest, QuitWhileIdleQuitsAtOnceWithoutAsking)
{
    int quits = 0;
    quit = [&] { ++quits; };
    EXPECT_TRUE(statusItem->choose(QStringLiteral("Quit Quaverlay")));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(alerts.alerts().isEmpty());
}

} // namespace
