#include "appchecks.h"

#include <gtest/gtest.h>

using namespace qv::test;

namespace {

const QString kMatrixUrl =
    QStringLiteral("http://backend.test/storage/v1/object/public/quaverlay-matrix/compat-matrix.json");

QStringList requestedUrls(const AppWorld &world)
{
    QStringList urls;
    for (const qv::HttpRequest &request : world.http.requests()) {
        urls.append(request.url.toString());
    }
    return urls;
}

} // namespace

TEST(AppStateLaunchChecks, AsksForTrustOnlyWhenMissing)
{
    for (const bool trusted : {true, false}) {
        SCOPED_TRACE(trusted ? "trusted" : "untrusted");
        AppWorld world;
        world.world.mac.configure([&](qv::SimKnobs &knobs) { knobs.trusted = trusted; });
        bool done = false;

        world.app().performLaunchChecks({}, [&] { done = true; });

        EXPECT_EQ(world.world.mac.accessibility().trustPrompts(), trusted ? 0 : 1);
        EXPECT_TRUE(done);
    }
}

TEST(AppStateLaunchChecks, StartsTheGroupsAfreshOnlyForAnotherProject)
{
    struct Case {
        const char *name;
        bool logicRunning;
        std::optional<QString> stored;
        bool groupsEmptied;
        std::optional<QString> storedAfter;
    };
    const QList<Case> cases{
        {"Logic closed", false, QStringLiteral("Older Song"), false, QStringLiteral("Older Song")},
        {"the same project", true, kDemoProject, false, kDemoProject},
        {"another project", true, QStringLiteral("Older Song"), true, kDemoProject},
        {"no project stored", true, std::nullopt, true, kDemoProject},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppWorld world(qv::SimProject::demo(), c.logicRunning);
        if (c.stored) {
            world.defaults.setValue(QStringLiteral("lastProjectName"), *c.stored);
        }
        qv::StemGroupManager &manager = world.app().stemGroupManager();
        qv::ImportedTrack track;
        track.name = QStringLiteral("Kick");
        manager.setImportedTracks({track});
        manager.createGroupWithTracks(QStringLiteral("Drums"), {QStringLiteral("Kick")});
        const QList<qv::StemGroup> before = manager.stemGroups();
        bool done = false;

        world.app().performLaunchChecks({}, [&] { done = true; });

        EXPECT_TRUE(done);
        EXPECT_EQ(lastProjectName(world), c.storedAfter);
        EXPECT_EQ(groupNames(manager.stemGroups()), c.groupsEmptied ? QStringList{} : QStringList{"Drums"});
        EXPECT_EQ(trackNames(manager.importedTracks()), QStringList{"Kick"});
        EXPECT_EQ(storedGroups(world).stemGroups, manager.stemGroups());
        EXPECT_EQ(manager.undoStack().size(), c.groupsEmptied ? 2 : 1) << "emptied groups are one undo step";
        if (c.groupsEmptied) {
            manager.undo();
            EXPECT_EQ(manager.stemGroups(), before);
        }
    }
}

TEST(AppStateLaunchChecks, UndoGivesBackTheGroupsStoredBeforeTheLaunch)
{
    struct Case {
        const char *name;
        QString lastProject;
        // The launch checks', then the onboarding's import's.
        QStringList steps;
    };
    const QList<Case> cases{
        {"the same project", kDemoProject, {"Replace Groups"}},
        {"another project", QStringLiteral("Older Song"), {"Replace Groups", "Replace Groups"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppWorld world;
        world.defaults.setValue(QStringLiteral("lastProjectName"), c.lastProject);
        qv::StemGroup drums = qv::StemGroup::withName(QStringLiteral("Drums"), 4);
        drums.trackNames = QStringList{QStringLiteral("Snare"), QStringLiteral("Kick")};
        drums.requiresRealTimeBounce = true;
        drums.notes = QStringLiteral("tight");
        qv::StemGroup mine = qv::StemGroup::withName(QStringLiteral("Mine"), 9);
        mine.trackNames = QStringList{QStringLiteral("Bass DI")};
        qv::StemGroupStore(world.supportFolder()).write({{drums, mine}, {}});
        qv::StemGroupManager &manager = world.app().stemGroupManager();
        const QList<qv::StemGroup> stored = manager.stemGroups();
        ASSERT_EQ(groupNames(stored), (QStringList{"Drums", "Mine"}));

        world.app().performLaunchChecks({});
        world.app().importTracks(true);

        QStringList steps;
        for (const qv::StemGroupAction &step : manager.undoStack()) {
            steps.append(step.description());
        }
        EXPECT_EQ(steps, c.steps);
        for (qsizetype i = 0; i < c.steps.size(); ++i) {
            manager.undo();
        }
        EXPECT_EQ(manager.stemGroups(), stored);
        EXPECT_EQ(storedGroups(world).stemGroups, stored);
    }
}

TEST(AppStateLaunchChecks, RefreshesTheMatrixOnlyWithABackend)
{
    for (const QString &backend : {QString(), QStringLiteral("http://backend.test")}) {
        SCOPED_TRACE(backend.toStdString());
        AppWorld world;
        world.environment.insert(QStringLiteral("SUPABASE_URL"), backend);

        world.app().performLaunchChecks({});

        EXPECT_EQ(requestedUrls(world), backend.isEmpty() ? QStringList{} : QStringList{kMatrixUrl});
    }
}

TEST(AppStateLaunchChecks, AStopEndsThemBeforeTheNextStep)
{
    AppWorld world;
    world.environment.insert(QStringLiteral("SUPABASE_URL"), QStringLiteral("http://backend.test"));
    std::stop_source window;
    // The window goes away while the matrix is being fetched.
    world.http.setAnswer([&](const qv::HttpRequest &) {
        window.request_stop();
        return qv::HttpResponse{404, {}, {}, {}};
    });
    world.app().stemGroupManager().addGroup(QStringLiteral("Drums"));
    bool done = false;

    world.app().performLaunchChecks(window.get_token(), [&] { done = true; });

    EXPECT_FALSE(done);
    EXPECT_EQ(lastProjectName(world), std::nullopt) << "the project was not read";
    EXPECT_EQ(groupNames(world.app().stemGroupManager().stemGroups()), QStringList{"Drums"});
}

TEST(AppStateLaunchChecks, AStopBeforeTheStartDoesNothing)
{
    AppWorld world;
    world.world.mac.configure([](qv::SimKnobs &knobs) { knobs.trusted = false; });
    std::stop_source window;
    window.request_stop();
    bool done = false;

    world.app().performLaunchChecks(window.get_token(), [&] { done = true; });

    EXPECT_FALSE(done);
    EXPECT_EQ(world.world.mac.accessibility().trustPrompts(), 0);
}
