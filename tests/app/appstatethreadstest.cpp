#include "appchecks.h"
#include "platform/eventloopexecutor.h"
#include "platform/strandexecutor.h"
#include "support/batchharness.h"
#include "support/holdingexecutor.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <latch>

using namespace qv::test;

namespace {

// The application state with real threads: the GUI executor on this thread's
// event loop, and strands for the automation, the orchestrator and the
// background work. The strands end after the application state.
struct ThreadedApp {
    ThreadedApp()
    {
        app.setOutputFolder(QUrl::fromLocalFile(output.path()));
        app.stemGroupManager().replaceGroups(
            BatchHarness::groups({{QStringLiteral("Drums"), {QStringLiteral("Kick"), QStringLiteral("Snare")}}}));
    }

    // Holds the strand until release() is called.
    void hold(qv::Executor &strand)
    {
        strand.post([this] { m_held.wait(); });
    }
    void release() { m_held.count_down(); }

    QObject guiContext;
    qv::EventLoopExecutor gui{guiContext};
    qv::StrandExecutor automation;
    qv::StrandExecutor orchestrator;
    qv::StrandExecutor background;
    QTemporaryDir output;
    AppWorld world;
    qv::AppState &app = [this]() -> qv::AppState & {
        world.gui = &gui;
        world.automation = &automation;
        world.orchestrator = &orchestrator;
        world.background = &background;
        return world.app();
    }();

private:
    std::latch m_held{1};
};

} // namespace

TEST(AppStateThreads, OperationsReturnAtOnceAndCompleteOnTheGuiThreadOnceTheStrandIsFree)
{
    ThreadedApp threaded;
    threaded.hold(threaded.automation);
    bool imported = false;
    bool checked = false;
    bool bounced = false;
    const auto onGuiThread = [] { EXPECT_EQ(QThread::currentThread(), qApp->thread()); };

    threaded.app.importTracks(true, [&] {
        onGuiThread();
        imported = true;
    });
    threaded.app.performLaunchChecks({}, [&] {
        onGuiThread();
        checked = true;
    });
    threaded.app.startBounce([&] {
        onGuiThread();
        bounced = true;
    });
    QTest::qWait(20);

    EXPECT_FALSE(imported || checked || bounced);
    EXPECT_TRUE(threaded.app.isBouncing());
    threaded.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return imported && checked && bounced; }, 10000));
    EXPECT_FALSE(threaded.app.isBouncing());
    EXPECT_EQ(lastProjectName(threaded.world), kDemoProject);
    EXPECT_EQ(threaded.app.stemGroupManager().importedTracks().size(), 24);
}

TEST(AppStateThreads, BouncingLastsFromTheFirstRunAskedForToTheEndOfTheLast)
{
    ThreadedApp threaded;
    threaded.hold(threaded.orchestrator);
    QSignalSpy bouncing(&threaded.app, &qv::AppState::bouncingChanged);
    QStringList ended;

    threaded.app.startBounce([&] { ended.append(QStringLiteral("batch")); });
    threaded.app.retry(QUuid::createUuid(), [&] {
        ended.append(QStringLiteral("retry"));
        EXPECT_FALSE(threaded.app.isBouncing());
    });

    EXPECT_TRUE(threaded.app.isBouncing());
    EXPECT_EQ(bouncing.count(), 1);
    threaded.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.size() == 2; }, 10000));
    EXPECT_EQ(ended, (QStringList{"batch", "retry"}));
    EXPECT_FALSE(threaded.app.isBouncing());
    EXPECT_EQ(bouncing.count(), 2);
}

TEST(AppStateThreads, OverlappingImportsApplyTheirResultsInTheOrderAskedFor)
{
    ThreadedApp threaded;
    threaded.hold(threaded.automation);
    QStringList applied;
    qv::StemGroupManager &manager = threaded.app.stemGroupManager();

    const auto record = [&](const QString &import) {
        return [&, import] {
            applied.append(import + QStringLiteral(": ") + groupNames(manager.stemGroups()).join(u','));
        };
    };

    threaded.app.importTracks(true, record(QStringLiteral("with suggestions")));
    threaded.app.importTracks(false, record(QStringLiteral("without")));
    threaded.release();

    EXPECT_TRUE(QTest::qWaitFor([&] { return applied.size() == 2; }, 10000));
    const QString suggested = QStringLiteral("Drums,Bass,Guitars,Keys,BKG Vocals,Vocals,Strings,FX");
    EXPECT_EQ(applied, (QStringList{"with suggestions: " + suggested, "without: " + suggested}));
}

TEST(AppStateThreads, ARunEndingAfterTheApplicationStateHasGoneCallsNothingBack)
{
    AppWorld world;
    HoldingExecutor gui;
    world.gui = &gui;
    qv::AppState &app = world.app();
    bool ended = false;

    gui.hold();
    // An unknown job: the run ends at once, on the inline orchestrator.
    app.retry(QUuid::createUuid(), [&] { ended = true; });
    EXPECT_EQ(gui.heldCount(), 1u);
    world.closeApp();
    gui.release();

    EXPECT_FALSE(ended);
}
