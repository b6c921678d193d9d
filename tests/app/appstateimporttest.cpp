#include "appchecks.h"
#include "automation/trackimporter.h"
#include "model/keywordgrouping.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qv::test;

namespace {

const QString kDemoName = QStringLiteral("Midnight Drive");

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
         kDemoName},
        {"without suggestions", qv::SimProject::demo, Case::running, false, std::nullopt, demoTracks, kDemoName},
        {"no keyword matches", unmatchedProject, Case::running, true, QStringList{}, {"Rain", "Traffic"},
         QStringLiteral("Field Recordings")},
        {"Logic closed, no earlier import", qv::SimProject::demo, Case::closedFromStart, true, std::nullopt, {},
         std::nullopt},
        {"Logic closed after an import", qv::SimProject::demo, Case::closedAfterImport, true, std::nullopt, {},
         kDemoName},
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
        Completion done;

        world.app().importTracks(c.withSuggestions, done.callback());

        EXPECT_EQ(done.calls, 1);
        EXPECT_EQ(trackNames(manager.importedTracks()), c.tracks);
        EXPECT_EQ(groupNames(manager.stemGroups()), c.groups.value_or(QStringList{"Mine"}));
        EXPECT_EQ(lastProjectName(world), c.lastProjectName);
        EXPECT_EQ(manager.undoStack().size(), 1) << "no undo step; the history stays";
        EXPECT_EQ(manager.redoStack().size(), 1);
        const qv::StemGroupStore::Contents stored = storedGroups(world);
        EXPECT_EQ(stored.importedTracks, manager.importedTracks());
        EXPECT_EQ(stored.stemGroups, manager.stemGroups());
    }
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
