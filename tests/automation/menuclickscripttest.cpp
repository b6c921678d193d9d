#include "automation/menuclickscript.h"
#include "automation/scriptstring.h"
#include "platform/sim/simmenubar.h"
#include "support/simworld.h"

#include <gtest/gtest.h>

using qv::MenuClickScript;

TEST(MenuClickScript, ClicksEachItemOfThePathThroughTheMenuOpenedBeforeIt)
{
    EXPECT_EQ(MenuClickScript::forPath({QStringLiteral("File"), QStringLiteral("Bounce"), QStringLiteral("Project or Section…")}),
              QStringLiteral("tell application \"System Events\"\n"
                             "    tell process \"Logic Pro\"\n"
                             "        tell menu bar 1\n"
                             "            click menu bar item \"File\"\n"
                             "            click menu item \"Bounce\" of menu of menu bar item \"File\"\n"
                             "            click menu item \"Project or Section…\" of menu of menu item \"Bounce\" of menu of menu bar item \"File\"\n"
                             "        end tell\n"
                             "    end tell\n"
                             "end tell"));
    EXPECT_TRUE(MenuClickScript::forPath({QStringLiteral("File")}).isEmpty()) << "a menu bar item alone bounces nothing";
    EXPECT_TRUE(MenuClickScript::forPath({}).isEmpty());
}

TEST(MenuClickScript, TitlesCannotEndTheirStringAndTheSimulatorClicksThemAsWritten)
{
    const struct {
        QString title;
        QString quoted;
    } cases[] = {
        {QStringLiteral("Say \"Hi\""), QStringLiteral("\"Say \\\"Hi\\\"\"")},
        {QStringLiteral("a\\b"), QStringLiteral("\"a\\\\b\"")},
        // The backslash is doubled first, so the one before the quote cannot escape it.
        {QStringLiteral("x\\\"\nend tell"), QStringLiteral("\"x\\\\\\\"\nend tell\"")},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(qv::ScriptString::quoted(testCase.title), testCase.quoted) << testCase.title.toStdString();
    }

    qv::test::SimWorld world;
    const QString title = QStringLiteral("Bounce \"Stems\" \\ All");
    int presses = 0;
    {
        const auto guard = world.mac.lock();
        const qv::SimApplication *logic = world.mac.application(world.logicPid());
        qv::SimNode *file = qv::SimMenuBar::item(world.mac.tree(), logic->node, {QStringLiteral("File")});
        const quint64 menu = file->children().front();
        world.mac.tree()
            .create(world.logicPid(), QStringLiteral("AXMenuItem"), menu)
            .set(QStringLiteral("AXTitle"), title)
            .addAction(QStringLiteral("AXPress"), [&presses] {
                ++presses;
                return qv::AXError::Success;
            });
    }
    const qv::ScriptRun run = world.mac.scriptRunner().run(MenuClickScript::forPath({QStringLiteral("File"), title}));
    EXPECT_EQ(run.status, qv::ScriptRun::Status::Succeeded) << run.errorDescription().toStdString();
    EXPECT_EQ(presses, 1);

    const qv::ScriptRun unknown =
        world.mac.scriptRunner().run(MenuClickScript::forPath({QStringLiteral("File"), QStringLiteral("Bounce \"Stems")}));
    EXPECT_EQ(unknown.status, qv::ScriptRun::Status::Failed) << "a title is matched whole, quotes and all";
}
