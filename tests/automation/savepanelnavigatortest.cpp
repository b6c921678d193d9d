#include "automation/savepanelnavigator.h"
#include "platform/sim/simbounce.h"
#include "support/bouncescenario.h"
#include "support/logcapture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using qv::SavePanelNavigator;

namespace {

// Logic's save panel, open in the project's "Bounces" folder.
class SavePanelNavigatorTest : public testing::Test {
protected:
    void configure(const std::function<void(qv::SimBounceKnobs &)> &change)
    {
        scenario.world.logic.configure([&](qv::SimLogicKnobs &knobs) { change(knobs.bounce); });
    }
    qv::AXElement openPanel()
    {
        bounce.openSavePanel();
        return {scenario.world.logicPid(), bounce.savePanel(), 0};
    }
    // Cancels the open panel, so that the next navigation starts on a new one.
    void closePanel()
    {
        const qv::AXElement panel{scenario.world.logicPid(), bounce.savePanel(), 0};
        const auto cancel = scenario.controller.search().findButton(QStringLiteral("Cancel"), panel);
        ASSERT_TRUE(cancel);
        scenario.controller.accessibility().performAction(*cancel, QStringLiteral("AXPress"));
        ASSERT_EQ(bounce.savePanel(), 0u);
    }
    bool navigate(const QString &folder)
    {
        return SavePanelNavigator(scenario.controller, scenario.bridge)
            .navigateSavePanel(QUrl::fromLocalFile(folder), openPanel());
    }

    qv::test::BounceScenario scenario;
    qv::test::LogCapture logs{&scenario.world.clock};
    qv::SimBounce &bounce = scenario.world.logic.bounce();
};

TEST_F(SavePanelNavigatorTest, AFolderOfTheSameNameElsewhereIsNotTheOutputFolder)
{
    const QString output = scenario.outputFolder();
    const QString sameName = scenario.folder(QStringLiteral("Other/Stems"));
    configure([&](qv::SimBounceKnobs &k) {
        k.panelUrl = qv::SimPanelUrl::ignored;
        k.goToFolderLandsIn = sameName;
    });
    EXPECT_FALSE(navigate(output));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] post-confirm AXURL match=false")));
    EXPECT_EQ(bounce.panelFolder(), sameName);

    // Without a readable URL the pop-up's name is all there is to go by.
    closePanel();
    configure([](qv::SimBounceKnobs &k) { k.panelUrl = qv::SimPanelUrl::absent; });
    EXPECT_TRUE(navigate(output));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] post-confirm Where:='Stems' target='Stems' match=true")));
}

TEST_F(SavePanelNavigatorTest, TheWhereShortcutNeedsTheFolderItselfWhenTheUrlTellsIt)
{
    const QString projectBounces = bounce.defaultFolder();
    EXPECT_TRUE(navigate(projectBounces));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] Where: already shows target, skipping navigation")));
    EXPECT_EQ(scenario.world.mac.counters().postedEvents, 0u);

    // The panel shows a "Bounces" folder elsewhere: same name, same check on the parent.
    const QString elsewhere = scenario.folder(QStringLiteral("Bounces"));
    const qv::AXElement panel = openPanel();
    ASSERT_EQ(scenario.controller.accessibility().setAttribute(panel, QStringLiteral("AXURL"), QUrl::fromLocalFile(elsewhere)),
              qv::AXError::Success);
    EXPECT_TRUE(SavePanelNavigator(scenario.controller, scenario.bridge)
                    .navigateSavePanel(QUrl::fromLocalFile(projectBounces), panel));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] Where: names the target but AXURL='") + elsewhere
                              + QStringLiteral("' is another folder — navigating")));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] AXURL navigation confirmed — skipping Cmd+Shift+G")));
    EXPECT_EQ(bounce.panelFolder(), projectBounces);
}

TEST_F(SavePanelNavigatorTest, ALostShortcutIsSentOnceMoreAndTwoLostOnesGiveUp)
{
    configure([](qv::SimBounceKnobs &k) {
        k.panelUrl = qv::SimPanelUrl::ignored;
        k.droppedGoToFolderKeys = 1;
    });
    EXPECT_TRUE(navigate(scenario.outputFolder()));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] panel still key — retrying Cmd+Shift+G")));

    closePanel();
    configure([](qv::SimBounceKnobs &k) { k.droppedGoToFolderKeys = 2; });
    EXPECT_FALSE(navigate(scenario.outputFolder()));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] WARNING: Go to folder UI not found after two Cmd+Shift+G attempts")));
    EXPECT_TRUE(logs.contains(QStringLiteral(
        "[AX-SAVE] windows after Cmd+Shift+G: [0] title='Save Bounce' role=AXWindow subrole=AXDialog AXMain=false hasTextField=true")));
    EXPECT_EQ(bounce.goToFolderSheet(), 0u);
}

TEST_F(SavePanelNavigatorTest, TheSheetTakesPlainPathsAndColonsAsEscapedFileUrls)
{
    configure([](qv::SimBounceKnobs &k) { k.panelUrl = qv::SimPanelUrl::ignored; });
    const struct {
        QString folder;
        QString typedTail;
    } cases[] = {
        {QStringLiteral("Final Mix"), {}},
        {QStringLiteral("Mix: Final"), QStringLiteral("/Mix%3A%20Final")},
    };
    for (const auto &testCase : cases) {
        const QString folder = scenario.folder(testCase.folder);
        EXPECT_TRUE(navigate(folder)) << testCase.folder.toStdString();
        EXPECT_EQ(bounce.panelFolder(), folder);
        const QString typed = testCase.folder.contains(QLatin1Char(':'))
            ? QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(folder).path(), "/"))
                + testCase.typedTail
            : folder;
        EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] path to type: '") + typed + QLatin1Char('\'')));
    }
}

TEST_F(SavePanelNavigatorTest, AFailedConfirmScriptFallsBackToTheGoButton)
{
    configure([](qv::SimBounceKnobs &k) { k.panelUrl = qv::SimPanelUrl::ignored; });
    scenario.world.mac.configure([](qv::SimKnobs &k) { k.guiScriptingRefusal = qv::SimScriptRefusal{-25211, {}}; });
    EXPECT_TRUE(navigate(scenario.outputFolder()));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] AX-pressed Go button (System Events fallback) — result 0")));
}

TEST_F(SavePanelNavigatorTest, ATargetBehindASymbolicLinkIsConfirmedByItsCanonicalPath)
{
    const QString real = scenario.folder(QStringLiteral("Real"));
    const QString link = QFileInfo(real).path() + QStringLiteral("/Link");
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_TRUE(navigate(link));
    EXPECT_TRUE(logs.contains(QStringLiteral("[AX-SAVE] AXURL navigation confirmed — skipping Cmd+Shift+G")));
    EXPECT_EQ(bounce.panelFolder(), real);
}

TEST(SavePanelNavigatorText, TheConfirmScriptIsNineLinesOfSystemEvents)
{
    const QString &script = SavePanelNavigator::confirmScript();
    EXPECT_EQ(script.size(), 254);
    EXPECT_EQ(script.split(QLatin1Char('\n')).size(), 9);
    EXPECT_TRUE(SavePanelNavigator::isSameFolder(QStringLiteral("/tmp/"), QStringLiteral("/tmp")));
}

} // namespace
