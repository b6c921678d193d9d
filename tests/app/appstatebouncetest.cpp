#include "appchecks.h"
#include "pipeline/bounceorchestrator.h"
#include "pipeline/preflightchecker.h"
#include "support/batchharness.h"
#include "support/jobstatehooks.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qv::test;

namespace {

// Two groups of the demo project's tracks, bounced into a folder of their own.
struct BounceWorld {
    BounceWorld()
    {
        app.importTracks(false);
        app.stemGroupManager().replaceGroups(BatchHarness::groups(
            {{QStringLiteral("Drums"), {QStringLiteral("Kick"), QStringLiteral("Snare")}},
             {QStringLiteral("Bass"), {QStringLiteral("Bass DI")}}}));
        app.setOutputFolder(QUrl::fromLocalFile(output.path()));
    }

    qv::OrchestratorSnapshot snapshot() { return app.bounceOrchestrator().snapshot(); }
    QStringList outputFiles() const { return QDir(output.path()).entryList(QDir::Files, QDir::Name); }

    AppWorld world;
    qv::AppState &app = world.app();
    QTemporaryDir output;
};

} // namespace

TEST(AppStateBounce, TakesTheProjectNameFromTheLastPreFlightRunElseTheSession)
{
    struct Case {
        const char *name;
        std::function<void(qv::AppState &)> before;
        QString projectName;
    };
    const QList<Case> cases{
        {"no pre-flight run yet", [](qv::AppState &) {}, QStringLiteral("Untitled Session")},
        {"a template loaded",
         [](qv::AppState &app) {
             qv::Session session = app.currentSession();
             session.name = QStringLiteral("Album Template");
             session.stemGroups = app.stemGroupManager().stemGroups();
             app.loadSession(session);
         },
         QStringLiteral("Album Template")},
        {"after a pre-flight run", [](qv::AppState &app) { app.preFlightChecker().runPreFlight(); },
         kDemoProject},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BounceWorld bounce;
        c.before(bounce.app);
        QSignalSpy nameChanges(&bounce.app, &qv::AppState::logicProjectNameChanged);

        bounce.app.startBounce();

        EXPECT_EQ(bounce.app.logicProjectName(), c.projectName);
        EXPECT_EQ(nameChanges.count(), 1);
        EXPECT_EQ(bounce.world.currentAppState.snapshot().logicProjectName(), c.projectName);
        ASSERT_EQ(bounce.outputFiles().size(), 2);
        EXPECT_TRUE(bounce.outputFiles()[0].startsWith(c.projectName + QStringLiteral("_Bass_02-02_")))
            << bounce.outputFiles()[0].toStdString();
    }
}

TEST(AppStateBounce, AWholeBatchEndsInTheCompletionWithTheStemsOnDisk)
{
    BounceWorld bounce;
    bounce.app.preFlightChecker().runPreFlight();
    QSignalSpy bouncing(&bounce.app, &qv::AppState::bouncingChanged);
    int done = 0;

    bounce.app.startBounce([&] {
        ++done;
        EXPECT_FALSE(bounce.app.isBouncing()) << "the run has ended when the completion comes";
    });

    EXPECT_EQ(done, 1);
    EXPECT_EQ(bouncing.count(), 2);
    const qv::OrchestratorSnapshot snapshot = bounce.snapshot();
    EXPECT_EQ(BatchHarness::statuses(snapshot), (QStringList{"done", "done"}));
    EXPECT_EQ(groupNames({snapshot.queue[0].stemGroup, snapshot.queue[1].stemGroup}), (QStringList{"Drums", "Bass"}));
    QStringList expectedFiles;
    for (const qv::BounceJob &job : snapshot.queue) {
        ASSERT_TRUE(job.outputURL);
        EXPECT_EQ(QFileInfo(job.outputURL->toLocalFile()).absolutePath(), QDir(bounce.output.path()).absolutePath());
        expectedFiles.append(job.outputURL->fileName());
    }
    expectedFiles.sort();
    EXPECT_EQ(bounce.outputFiles(), expectedFiles);
}

TEST(AppStateBounce, ATemplatePickedWhileTheBatchRunsChangesNothingAndSaysWhy)
{
    BounceWorld bounce;
    const qv::Session before = bounce.app.currentSession();
    qv::Session picked = qv::Session::makeDefault(bounce.world.world.clock.wallNow());
    picked.name = QStringLiteral("Album Template");
    picked.outputFolder = QUrl::fromLocalFile(QDir::tempPath());
    picked.fileNameTemplate = QStringLiteral("Other_{Stem}");
    const auto hooks = JobStateHooks::on(bounce.app.bounceOrchestrator());
    hooks->add(qv::OrchestratorState::soling, QStringLiteral("Bass"), [&] { bounce.app.loadSession(picked); });

    bounce.app.startBounce();

    EXPECT_EQ(bounce.app.currentSession(), before);
    EXPECT_EQ(BatchHarness::statuses(bounce.snapshot()), (QStringList{"done", "done"}));
    ASSERT_EQ(bounce.outputFiles().size(), 2) << "both stems in the folder chosen for the batch";
    EXPECT_FALSE(bounce.outputFiles()[0].startsWith(QStringLiteral("Other_")));
    ASSERT_EQ(bounce.world.alerts.alerts().size(), 1);
    EXPECT_EQ(bounce.world.alerts.alerts()[0].title, QStringLiteral("A Bounce Is Under Way"));
    EXPECT_EQ(bounce.world.alerts.alerts()[0].message,
              QStringLiteral("\"Album Template\" was not loaded: its folder and file naming would apply to the stems "
                             "still being bounced. Load it again once the batch has ended."));

    bounce.app.loadSession(picked);
    EXPECT_EQ(bounce.app.currentSession().name, picked.name) << "once the batch has ended it loads";
}

TEST(AppStateBounce, AFolderWithATildeIsExpandedOnceChosenOrLoadedAndTheBatchWritesThere)
{
    const QString home = QDir::homePath();
    struct Case {
        const char *name;
        std::function<void(qv::AppState &)> pick;
        QString folder;
        // Whether the folder is also the stored one; a template's folder is not stored.
        bool stored;
    };
    const QList<Case> cases{
        {"chosen",
         [](qv::AppState &app) {
             EXPECT_TRUE(app.setOutputFolder(QUrl::fromLocalFile(QStringLiteral("~/Chosen Stems"))));
         },
         home + QStringLiteral("/Chosen Stems"), true},
        {"a template's",
         [](qv::AppState &app) {
             qv::Session session = app.currentSession();
             session.name = QStringLiteral("Album Template");
             session.outputFolder = QUrl::fromLocalFile(QStringLiteral("~/Music/Stems"));
             session.stemGroups = app.stemGroupManager().stemGroups();
             app.loadSession(session);
         },
         home + QStringLiteral("/Music/Stems"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(c.folder).removeRecursively();
        BounceWorld bounce;
        c.pick(bounce.app);

        const QUrl expanded = QUrl::fromLocalFile(c.folder);
        EXPECT_EQ(bounce.app.currentSession().outputFolder, expanded);
        EXPECT_EQ(bounce.app.preFlightChecker().currentSession().outputFolder, expanded);
        // The checks make the folder.
        bounce.app.preFlightChecker().runPreFlight();
        bounce.app.startBounce();

        EXPECT_EQ(BatchHarness::statuses(bounce.snapshot()), (QStringList{"done", "done"}));
        EXPECT_EQ(QDir(c.folder).entryList(QDir::Files).size(), 2);
        EXPECT_TRUE(bounce.outputFiles().isEmpty());
        const QStringList lines = bounce.world.logLines();
        EXPECT_TRUE(lines.contains(QStringLiteral("[Bounce] outputFolderURL = ") + c.folder));
        EXPECT_TRUE(lines.contains(QStringLiteral("[Bounce] UserDefaults outputFolderPath = ")
                                   + (c.stored ? c.folder : bounce.output.path())))
            << "the orchestrator reads the folder the application state stored";
    }
}

TEST(AppStateBounce, WithoutGroupsTheBatchIsEmpty)
{
    AppWorld world;
    int done = 0;

    world.app().startBounce([&] { ++done; });

    EXPECT_EQ(done, 1);
    EXPECT_TRUE(world.app().bounceOrchestrator().snapshot().queue.isEmpty());
    EXPECT_FALSE(world.app().isBouncing());
}

TEST(AppStateBounce, RetryRunsTheFailedJobAgain)
{
    BounceWorld bounce;
    bounce.world.world.logic.configure([](qv::SimLogicKnobs &knobs) { knobs.bounce.dialogAppears = false; });
    bounce.app.startBounce();
    ASSERT_EQ(BatchHarness::statuses(bounce.snapshot()).value(0).left(6), QStringLiteral("failed"));
    bounce.world.world.logic.configure([](qv::SimLogicKnobs &knobs) { knobs.bounce.dialogAppears = true; });
    QSignalSpy bouncing(&bounce.app, &qv::AppState::bouncingChanged);
    int done = 0;

    bounce.app.retry(bounce.snapshot().queue[0].id, [&] { ++done; });

    EXPECT_EQ(done, 1);
    EXPECT_EQ(BatchHarness::statuses(bounce.snapshot()).value(0), QStringLiteral("done"));
    EXPECT_EQ(bouncing.count(), 2);
    EXPECT_FALSE(bounce.app.isBouncing());
}
