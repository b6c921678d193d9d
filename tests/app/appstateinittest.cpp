#include "model/stemgroupmanager.h"
#include "pipeline/preflightchecker.h"
#include "support/appworld.h"

#include <QDir>

#include <gtest/gtest.h>

using qv::test::AppWorld;

namespace {

QUrl homeFolder(const QString &relative)
{
    return QUrl::fromLocalFile(QDir::home().filePath(relative));
}

} // namespace

TEST(AppStateInit, WithoutDefaultsTheSessionIsTheDefaultOne)
{
    AppWorld world;
    const qv::AppState &app = world.app();

    const qv::Session &session = app.currentSession();
    EXPECT_EQ(session.name, QStringLiteral("Untitled Session"));
    EXPECT_EQ(session.outputFolder, homeFolder(QStringLiteral("Music/Stems")));
    EXPECT_EQ(session.fileNameTemplate, QStringLiteral("{Project}_{Stem}_{StemIndex}_{Date}_v{Version}"));
    EXPECT_TRUE(session.stemGroups.isEmpty());
    EXPECT_EQ(session.createdAt, world.world.clock.wallNow());
    EXPECT_EQ(app.logicProjectName(), QString());
    EXPECT_EQ(world.app().preFlightChecker().currentSession(), session);

    const qv::AppStateSnapshot published = world.currentAppState.snapshot();
    ASSERT_TRUE(published.isRegistered());
    EXPECT_EQ(published.currentSession(), session);
    EXPECT_EQ(published.logicProjectName(), QString());
}

TEST(AppStateInit, StoredOutputFolder)
{
    struct Case {
        const char *name;
        QString stored;
        bool folderExists;
        QUrl expected;
        QStringList logLines;
    };
    const QString home = QDir::homePath();
    const QList<Case> cases{
        {"tilde path that exists", QStringLiteral("~/Stems"), true, homeFolder(QStringLiteral("Stems")),
         {QStringLiteral("[AppState] init — UserDefaults tilde expanded: '~/Stems' → '%1/Stems'").arg(home)}},
        {"absolute path that exists", home + QStringLiteral("/Stems"), true, homeFolder(QStringLiteral("Stems")), {}},
        {"folder since deleted", home + QStringLiteral("/Gone"), false, homeFolder(QStringLiteral("Music/Stems")), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(home).mkpath(QStringLiteral("Stems"));
        AppWorld world;
        world.defaults.setValue(QStringLiteral("outputFolderPath"), c.stored);

        const qv::AppState &app = world.app();

        EXPECT_EQ(app.currentSession().outputFolder, c.expected);
        EXPECT_EQ(world.app().preFlightChecker().currentSession().outputFolder, c.expected);
        EXPECT_EQ(world.currentAppState.snapshot().currentSession()->outputFolder, c.expected);
        EXPECT_EQ(world.defaults.value(QStringLiteral("outputFolderPath")).toString(), c.stored) << "never rewritten";
        QStringList appStateLines = world.logLines().filter(QStringLiteral("[AppState]"));
        EXPECT_EQ(appStateLines, c.logLines);
    }
}

TEST(AppStateInit, LoadsTheStoredStemGroups)
{
    AppWorld world;
    {
        qv::StemGroupManager earlier(qv::StemGroupStore(world.supportFolder()));
        earlier.addGroup(QStringLiteral("Drums"));
    }

    ASSERT_EQ(world.app().stemGroupManager().stemGroups().size(), 1);
    EXPECT_EQ(world.app().stemGroupManager().stemGroups()[0].name, QStringLiteral("Drums"));
}
