#include "appchecks.h"
#include "guisupport/writtenorder.h"
#include "pipeline/preflightchecker.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace qv::test;

namespace {

QString colonMessage(const QString &folder)
{
    return QStringLiteral("\"") + folder
        + QStringLiteral("\" contains a colon (\":\"), which Logic Pro's save dialog cannot navigate to — the file "
                         "would land in the wrong folder.\n\nPlease rename the folder or choose a different "
                         "destination.");
}

} // namespace

TEST(AppStateOutputFolder, RefusesAPathWithAColon)
{
    struct Case {
        const char *name;
        QString path;
        QString folderNamed;
    };
    const QList<Case> cases{
        {"in the middle", QStringLiteral("/Volumes/Drive/Mix:Final/Stems"), QStringLiteral("Mix:Final")},
        {"the first of two", QStringLiteral("/Volumes/A:B/C:D"), QStringLiteral("A:B")},
        {"the last component", QStringLiteral("/tmp/Take:2"), QStringLiteral("Take:2")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppWorld world;
        world.defaults.setValue(QStringLiteral("outputFolderPath"), QStringLiteral("/earlier"));
        const qv::Session before = world.app().currentSession();
        QSignalSpy changes(&world.app(), &qv::AppState::currentSessionChanged);

        EXPECT_FALSE(world.app().setOutputFolder(QUrl::fromLocalFile(c.path)));

        ASSERT_EQ(world.alerts.alerts().size(), 1);
        const qv::Alert &alert = world.alerts.alerts()[0];
        EXPECT_EQ(alert.style, qv::Alert::Style::warning);
        EXPECT_EQ(alert.title, QStringLiteral("Folder Name Not Supported"));
        EXPECT_EQ(alert.message, colonMessage(c.folderNamed));
        ASSERT_EQ(alert.buttons.size(), 1);
        EXPECT_EQ(alert.buttons[0].title, QStringLiteral("Choose Another Folder"));
        EXPECT_EQ(world.logLines().filter(QStringLiteral("[AppState]")),
                  QStringList{
                      QStringLiteral("[AppState] setOutputFolder blocked — path contains ':': '%1'").arg(c.path)});
        EXPECT_EQ(world.app().currentSession(), before);
        EXPECT_EQ(world.app().preFlightChecker().currentSession(), before);
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(world.defaults.value(QStringLiteral("outputFolderPath")).toString(), QStringLiteral("/earlier"));
    }
}

TEST(AppStateOutputFolder, TheColonAlertShowsARightToLeftFolderNameInItsWrittenOrder)
{
    // "Songs" in Hebrew.
    const QString folder = QStringLiteral("\u05e9\u05d9\u05e8\u05d9\u05dd:2");
    const QString path = QStringLiteral("/Volumes/Drive/") + folder + QStringLiteral("/Stems");
    AppWorld world;
    EXPECT_FALSE(world.app().setOutputFolder(QUrl::fromLocalFile(path)));
    ASSERT_EQ(world.alerts.alerts().size(), 1);
    EXPECT_TRUE(showsInWrittenOrder(world.alerts.alerts()[0].message, colonMessage(folder)));
    EXPECT_TRUE(world.logLines().contains(
        QStringLiteral("[AppState] setOutputFolder blocked — path contains ':': '%1'").arg(path)))
        << "the log keeps the path as it is";
}

TEST(AppStateOutputFolder, StoresTheExpandedPath)
{
    struct Case {
        const char *name;
        QUrl folder;
        QString stored;
    };
    const QString home = QDir::homePath();
    const QList<Case> cases{
        {"tilde path", QUrl::fromLocalFile(QStringLiteral("~/Out")), home + QStringLiteral("/Out")},
        {"absolute path, not yet made", QUrl::fromLocalFile(QStringLiteral("/Volumes/Drive/New")),
         QStringLiteral("/Volumes/Drive/New")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppWorld world;
        QSignalSpy changes(&world.app(), &qv::AppState::currentSessionChanged);

        EXPECT_TRUE(world.app().setOutputFolder(c.folder));

        const QUrl expected = QUrl::fromLocalFile(c.stored);
        EXPECT_EQ(world.app().currentSession().outputFolder, expected);
        EXPECT_EQ(world.app().preFlightChecker().currentSession().outputFolder, expected);
        EXPECT_EQ(world.currentAppState.snapshot().currentSession()->outputFolder, expected);
        EXPECT_EQ(changes.count(), 1);
        EXPECT_EQ(world.defaults.value(QStringLiteral("outputFolderPath")).toString(), c.stored);
        EXPECT_EQ(world.logLines().filter(QStringLiteral("[AppState]")),
                  QStringList{QStringLiteral("[AppState] setOutputFolder — stored: '%1'").arg(c.stored)});
        EXPECT_TRUE(world.alerts.alerts().isEmpty());
    }
}

TEST(AppStateLoadSession, TheTemplateBecomesCurrentWithItsGroupsNumberedByPosition)
{
    AppWorld world;
    qv::StemGroupManager &manager = world.app().stemGroupManager();
    world.app().importTracks(false);
    manager.createGroup(QStringLiteral("Mine"));
    const QList<qv::ImportedTrack> tracks = manager.importedTracks();

    qv::Session saved = qv::Session::makeDefault(world.world.clock.wallNow());
    saved.name = QStringLiteral("Album Template");
    saved.outputFolder = QUrl::fromLocalFile(QStringLiteral("/Volumes/Album"));
    saved.fileNameTemplate = QStringLiteral("{Stem}_{Version}");
    saved.exportSettings.format = qv::AudioFormat::aiff;
    for (const auto &[name, order] : QList<QPair<QString, int>>{{"Drums", 5}, {"Bass", 2}, {"Vox", 9}}) {
        qv::StemGroup group = qv::StemGroup::withName(name, order);
        group.trackNames = {name};
        saved.stemGroups.append(group);
    }
    const QList<qv::StemGroup> before = manager.stemGroups();
    QSignalSpy changes(&world.app(), &qv::AppState::currentSessionChanged);

    world.app().loadSession(saved);

    const QList<qv::StemGroup> &groups = manager.stemGroups();
    EXPECT_EQ(groupNames(groups), (QStringList{"Drums", "Bass", "Vox"}));
    for (qsizetype i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].order, i);
        EXPECT_EQ(groups[i].trackNames, saved.stemGroups[i].trackNames);
    }
    EXPECT_EQ(manager.importedTracks(), tracks);
    const qv::Session &current = world.app().currentSession();
    EXPECT_EQ(current.name, saved.name);
    EXPECT_EQ(current.outputFolder, saved.outputFolder);
    EXPECT_EQ(current.fileNameTemplate, saved.fileNameTemplate);
    EXPECT_EQ(current.exportSettings, saved.exportSettings);
    EXPECT_EQ(current.stemGroups, groups);
    EXPECT_EQ(world.app().preFlightChecker().currentSession(), current);
    EXPECT_EQ(world.currentAppState.snapshot().currentSession(), current);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(storedGroups(world).stemGroups, groups);

    // One undo step gives back the groups before the template, and the step below applies to them.
    const QList<qv::StemGroup> loaded = groups;
    EXPECT_EQ(manager.undoDescription(), QStringLiteral("Replace Groups"));
    world.app().loadSession(saved);
    EXPECT_EQ(manager.undoStack().size(), 2) << "the same groups again make no step";
    manager.undo();
    EXPECT_EQ(manager.stemGroups(), before);
    EXPECT_EQ(storedGroups(world).stemGroups, before);
    manager.redo();
    EXPECT_EQ(manager.stemGroups(), loaded);
    manager.undo();
    manager.undo();
    EXPECT_TRUE(manager.stemGroups().isEmpty()) << "the group made before the template is taken back";
}
