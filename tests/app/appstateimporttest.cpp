#include "appchecks.h"
#include "automation/trackimporter.h"
#include "model/keywordgrouping.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>

using namespace qv::test;

namespace {

qv::SimProject unmatchedProject()
{
    qv::SimProject project = qv::SimProject::demo();
    project.name = QStringLiteral("Field Recordings");
    project.tracks.resize(2);
    project.tracks[0].name = QStringLiteral("Rain");
    project.tracks[1].name = QStringLiteral("Traffic");
    return project;
}

// Done and counted, so a test sees the completion ran once.
struct Completion {
    int calls = 0;
    std::function<void()> callback()
    {
        return [this] { ++calls; };
    }
};

} // namespace

TEST(AppStateImport, ReplacesTracksAndGroupsAsAsked)
{
    struct Case {
        const char *name;
        std::function<qv::SimProject()> project;
        // Logic quits after a first import, or before any.
        enum { running, closedFromStart, closedAfterImport } logic;
        bool withSuggestions;
        // Empty: the groups made before the import stay.
        std::optional<QStringList> groups;
        QStringList tracks;
        std::optional<QString> lastProjectName;
    };
    const QStringList demoTracks = [] {
        QStringList names;
        for (const qv::SimTrack &track : qv::SimProject::demo().tracks) {
            names.append(track.name);
        }
        return names;
    }();
    const QList<Case> cases{
        {"suggestions on the demo project", qv::SimProject::demo, Case::running, true,
         QStringList{"Drums", "Bass", "Guitars", "Keys", "BKG Vocals", "Vocals", "Strings", "FX"}, demoTracks,
         kDemoProject},
        {"without suggestions", qv::SimProject::demo, Case::running, false, std::nullopt, demoTracks, kDemoProject},
        {"no keyword matches", unmatchedProject, Case::running, true, QStringList{}, {"Rain", "Traffic"},
         QStringLiteral("Field Recordings")},
        {"Logic closed, no earlier import", qv::SimProject::demo, Case::closedFromStart, true, std::nullopt, {},
         std::nullopt},
        {"Logic closed after an import", qv::SimProject::demo, Case::closedAfterImport, true, std::nullopt, {},
         kDemoProject},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppWorld world(c.project(), c.logic != Case::closedFromStart);
        qv::StemGroupManager &manager = world.app().stemGroupManager();
        if (c.logic == Case::closedAfterImport) {
            world.app().importTracks(false);
            world.world.logic.quit();
            world.defaults.remove(QStringLiteral("lastProjectName"));
        }
        manager.setImportedTracks({qv::ImportedTrack{}});
        manager.createGroup(QStringLiteral("Mine"));
        manager.createGroup(QStringLiteral("Undone"));
        manager.undo();
        const QList<qv::StemGroup> before = manager.stemGroups();
        Completion done;

        world.app().importTracks(c.withSuggestions, done.callback());

        EXPECT_EQ(done.calls, 1);
        EXPECT_EQ(trackNames(manager.importedTracks()), c.tracks);
        EXPECT_EQ(groupNames(manager.stemGroups()), c.groups.value_or(QStringList{"Mine"}));
        EXPECT_EQ(lastProjectName(world), c.lastProjectName);
        const qv::StemGroupStore::Contents stored = storedGroups(world);
        EXPECT_EQ(stored.importedTracks, manager.importedTracks());
        EXPECT_EQ(stored.stemGroups, manager.stemGroups());
        // Replaced groups are one undo step, which empties redo; otherwise the history stays.
        const bool replaced = c.groups.has_value();
        EXPECT_EQ(manager.undoStack().size(), replaced ? 2 : 1);
        EXPECT_EQ(manager.redoStack().size(), replaced ? 0 : 1);
        if (replaced) {
            EXPECT_EQ(manager.undoDescription(), QStringLiteral("Replace Groups"));
            manager.undo();
            EXPECT_EQ(manager.stemGroups(), before);
            EXPECT_EQ(storedGroups(world).stemGroups, before);
        }
    }
}

TEST(AppStateImport, UndoAfterARefreshTakesBackOnlyTheRefresh)
{
    using Edit = std::function<void(qv::StemGroupManager &)>;
    const auto idOf = [](const qv::StemGroupManager &manager, const QString &name) {
        for (const qv::StemGroup &group : manager.stemGroups()) {
            if (group.name == name) {
                return group.id;
            }
        }
        ADD_FAILURE() << "no group " << name.toStdString();
        return QUuid();
    };
    const struct {
        const char *name;
        Edit edit;
    } cases[] = {
        {"the Drums card deleted", [&](qv::StemGroupManager &m) { m.deleteGroup(idOf(m, QStringLiteral("Drums"))); }},
        {"Kick moved to Bass",
         [&](qv::StemGroupManager &m) { m.assignTracks({QStringLiteral("Kick")}, idOf(m, QStringLiteral("Bass"))); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AppWorld world;
        qv::StemGroupManager &manager = world.app().stemGroupManager();
        world.app().importTracks(true);
        const QList<qv::StemGroup> suggested = manager.stemGroups();
        c.edit(manager);
        const QList<qv::StemGroup> edited = manager.stemGroups();

        world.app().importTracks(true);
        const QList<qv::StemGroup> refreshed = manager.stemGroups();
        ASSERT_EQ(groupNames(refreshed), groupNames(suggested));
        manager.undo();

        EXPECT_EQ(manager.stemGroups(), edited);
        EXPECT_EQ(storedGroups(world).stemGroups, edited);
        // The user's edit is next to undo, on the groups it was made on.
        manager.undo();
        EXPECT_EQ(groupNames(manager.stemGroups()), groupNames(suggested));
        for (const qv::StemGroup &group : suggested) {
            EXPECT_EQ(QSet<QString>(group.trackNames.cbegin(), group.trackNames.cend()),
                      QSet<QString>(manager.stemGroups()[group.order].trackNames.cbegin(),
                                    manager.stemGroups()[group.order].trackNames.cend()))
                << group.name.toStdString();
        }
        manager.redo();
        manager.redo();
        EXPECT_EQ(manager.stemGroups(), refreshed);
    }
}

TEST(AppStateImport, ARefreshThatChangesNothingLeavesNothingToUndo)
{
    AppWorld world;
    qv::StemGroupManager &manager = world.app().stemGroupManager();
    world.app().importTracks(true);
    const QList<qv::StemGroup> suggested = manager.stemGroups();

    // A quick double click on Refresh.
    world.app().importTracks(true);
    world.app().importTracks(true);

    EXPECT_EQ(manager.stemGroups(), suggested) << "the groups keep their ids";
    EXPECT_EQ(storedGroups(world).stemGroups, suggested);
    ASSERT_EQ(manager.undoStack().size(), 1) << "only the first import changed the groups";
    manager.undo();
    EXPECT_TRUE(manager.stemGroups().isEmpty());
}

TEST(AppStateImport, SuggestedGroupsAreNumberedByPosition)
{
    AppWorld world;
    world.app().importTracks(true);

    const QList<qv::StemGroup> &groups = world.app().stemGroupManager().stemGroups();
    const QList<qv::StemGroup> suggested = qv::suggestGroups(world.app().stemGroupManager().importedTracks());
    ASSERT_EQ(groups.size(), suggested.size());
    for (qsizetype i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].trackNames, suggested[i].trackNames);
        EXPECT_EQ(groups[i].order, i);
    }
}
