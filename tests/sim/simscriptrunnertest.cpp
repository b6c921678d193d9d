#include "platform/sim/simmenubar.h"
#include "support/simworld.h"

#include <gtest/gtest.h>

using qv::ScriptRun;

namespace {

const QString kLogicName = QStringLiteral("tell application \"Logic Pro\"\n    return name\nend tell");
const QString kPlaying = QStringLiteral("tell application \"Logic Pro\"\n    return playing of front document\nend tell");
const QString kDocumentName = QStringLiteral(
    "tell application \"Logic Pro\"\n    if (count of documents) > 0 then\n        return name of document 1\n"
    "    else\n        return \"\"\n    end if\nend tell");
const QString kFirstProcess = QStringLiteral("tell application \"System Events\"\n    return name of first process\nend tell");
const QString kMenuProbe = QStringLiteral("tell application \"System Events\"\n    tell process \"Logic Pro\"\n"
                                          "        return name of first menu bar item of menu bar 1\n    end tell\nend tell");

QString menuClick(const QStringList &path)
{
    QString script = QStringLiteral("tell application \"System Events\"\n    tell process \"Logic Pro\"\n        tell menu bar 1\n");
    script += QStringLiteral("            click menu bar item \"%1\"\n").arg(path[0]);
    QString reference = QStringLiteral("menu bar item \"%1\"").arg(path[0]);
    for (qsizetype k = 1; k < path.size(); ++k) {
        script += QStringLiteral("            click menu item \"%1\" of menu of %2\n").arg(path[k], reference);
        reference = QStringLiteral("menu item \"%1\" of menu of %2").arg(path[k], reference);
    }
    return script + QStringLiteral("        end tell\n    end tell\nend tell");
}

void expectText(const ScriptRun &run, const QString &text)
{
    ASSERT_EQ(run.status, ScriptRun::Status::Succeeded) << run.errorDescription().toStdString();
    EXPECT_EQ(run.text, text);
}

void expectError(const ScriptRun &run, qint64 number)
{
    ASSERT_EQ(run.status, ScriptRun::Status::Failed);
    EXPECT_EQ(run.errorNumber, number) << run.errorDescription().toStdString();
}

} // namespace

TEST(SimScriptRunner, AnswersTheFixedScriptsFromLogicsState)
{
    qv::test::SimWorld world;
    qv::ScriptRunner &runner = world.mac.scriptRunner();
    expectText(runner.run(kLogicName), QStringLiteral("Logic Pro"));
    expectText(runner.run(kPlaying), QStringLiteral("false"));
    expectText(runner.run(kDocumentName), QStringLiteral("Midnight Drive"));
    expectText(runner.run(kFirstProcess), QStringLiteral("Finder"));
    expectText(runner.run(kMenuProbe), QStringLiteral("Apple"));

    world.logic.configure([](qv::SimLogicKnobs &k) { k.playing = true; });
    expectText(runner.run(kPlaying), QStringLiteral("true"));

    world.logic.closeProject();
    expectError(runner.run(kPlaying), -1728);
    expectText(runner.run(kDocumentName), QString());

    world.logic.quit();
    expectError(runner.run(kLogicName), -600);
    expectError(runner.run(kMenuProbe), -1728);
    EXPECT_EQ(world.mac.counters().scriptsRun, 10u);
}

TEST(SimScriptRunner, EachScriptTakesItsTime)
{
    qv::test::SimWorld world;
    world.mac.configure([](qv::SimKnobs &k) { k.scriptLatency = std::chrono::milliseconds(250); });
    const auto start = world.clock.now();
    world.mac.scriptRunner().run(kLogicName);
    EXPECT_EQ(world.clock.now() - start, std::chrono::milliseconds(250));
}

TEST(SimScriptRunner, RefusesWhatTheUserHasNotAllowed)
{
    qv::test::SimWorld world;
    qv::ScriptRunner &runner = world.mac.scriptRunner();
    world.mac.configure([](qv::SimKnobs &k) {
        k.automationRefusals.insert(QStringLiteral("Logic Pro"), {-1743, QStringLiteral("Not authorized to send Apple events to Logic Pro.")});
        k.guiScriptingRefusal = qv::SimScriptRefusal{-1743, QStringLiteral("System Events got an error: not allowed assistive access.")};
    });
    const ScriptRun refused = runner.run(kLogicName);
    expectError(refused, -1743);
    EXPECT_EQ(refused.errorDescription(),
              QStringLiteral("{NSAppleScriptErrorMessage = \"Not authorized to send Apple events to Logic Pro.\"; "
                             "NSAppleScriptErrorNumber = -1743;}"));
    expectError(runner.run(kMenuProbe), -1743);
    // Automation of System Events itself is still allowed.
    expectText(runner.run(kFirstProcess), QStringLiteral("Finder"));

    world.mac.configure([](qv::SimKnobs &k) { k.automationRefusals.insert(QStringLiteral("System Events"), {-1743, QString()}); });
    expectError(runner.run(kFirstProcess), -1743);
}

TEST(SimScriptRunner, EmptyScriptsDoNothingAndUnknownOnesAreSyntaxErrors)
{
    qv::test::SimWorld world;
    qv::ScriptRunner &runner = world.mac.scriptRunner();
    const ScriptRun empty = runner.run(QString());
    EXPECT_EQ(empty.status, ScriptRun::Status::Succeeded);
    EXPECT_FALSE(empty.text);
    expectError(runner.run(QStringLiteral("display dialog \"hi\"")), -2741);
    expectError(runner.run(QStringLiteral("tell application \"Logic Pro\"\n    quit\nend tell")), -2741);
    // Fixed scripts match exactly.
    expectError(runner.run(kLogicName + QLatin1Char(' ')), -2741);
}

TEST(SimScriptRunner, MenuClicksPressEachItemAlongThePath)
{
    qv::test::SimWorld world;
    QStringList pressed;
    {
        const auto guard = world.mac.lock();
        const quint64 root = world.mac.application(world.logicPid())->node;
        for (const QStringList &path : {QStringList{QStringLiteral("File")},
                                        QStringList{QStringLiteral("File"), QStringLiteral("Bounce")},
                                        QStringList{QStringLiteral("File"), QStringLiteral("Bounce"), QStringLiteral("Project or Section…")}}) {
            qv::SimNode *item = qv::SimMenuBar::item(world.mac.tree(), root, path);
            ASSERT_TRUE(item) << path.join(QLatin1Char('>')).toStdString();
            item->addAction(QStringLiteral("AXPress"), [&pressed, title = path.last()] {
                pressed.append(title);
                return qv::AXError::Success;
            });
        }
    }
    const QStringList bounce{QStringLiteral("File"), QStringLiteral("Bounce"), QStringLiteral("Project or Section…")};
    const ScriptRun run = world.mac.scriptRunner().run(menuClick(bounce));
    ASSERT_EQ(run.status, ScriptRun::Status::Succeeded) << run.errorDescription().toStdString();
    EXPECT_EQ(pressed, bounce);

    pressed.clear();
    expectError(world.mac.scriptRunner().run(menuClick({QStringLiteral("File"), QStringLiteral("Bounce"), QStringLiteral("Project")})), -1728);
    EXPECT_EQ(pressed, (QStringList{QStringLiteral("File"), QStringLiteral("Bounce")})) << "clicks stop at the missing item";

    // A title with a double quote does not compile.
    expectError(world.mac.scriptRunner().run(menuClick({QStringLiteral("Fi\"le"), QStringLiteral("Bounce")})), -2741);
}
