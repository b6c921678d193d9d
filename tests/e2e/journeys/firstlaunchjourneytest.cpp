#include "journeyrig.h"

#include "app/appstate.h"
#include "app/mainwindow.h"
#include "editor/coachmarkoverlay.h"
#include "editor/headerrowview.h"
#include "editor/stemgroupeditorview.h"
#include "model/stemgroupmanager.h"
#include "onboarding/suggestedgroupcard.h"
#include "onboarding/widgettexts.h"
#include "platform/sim/simaccessibility.h"
#include "platform/sim/simlogicpro.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Groups = QList<std::pair<QString, QStringList>>;

Groups shownSuggestions(const QWidget &window)
{
    Groups groups;
    for (const SuggestedGroupCard *card : window.findChildren<SuggestedGroupCard *>()) {
        if (card->isVisible()) {
            groups.append({card->group().name, card->group().trackNames});
        }
    }
    return groups;
}

Groups storedGroups(AppState &state)
{
    Groups groups;
    for (const StemGroup &group : state.stemGroupManager().stemGroups()) {
        groups.append({group.name, group.trackNames});
    }
    return groups;
}

QAction *fileAction(const MainWindow &window, const QString &title)
{
    for (QAction *menu : window.menuBar()->actions()) {
        for (QAction *action : menu->menu()->actions()) {
            if (action->text() == title) {
                return action;
            }
        }
    }
    ADD_FAILURE() << "no menu item " << title.toStdString();
    return nullptr;
}

// The counter of the first-use guide, "n of m"; empty while it is not shown.
QString coachMarkCounter(const StemGroupEditorView &editor)
{
    if (!editor.coachMarkOverlay()) {
        return {};
    }
    for (const QLabel *label : editor.coachMarkOverlay()->findChildren<QLabel *>()) {
        if (label->text().contains(QStringLiteral(" of "))) {
            return label->text();
        }
    }
    return {};
}

TEST(FirstLaunchJourney, OnboardingOnceThenTheEditorAndARelaunchWithoutTheWelcome)
{
    JourneyRig rig(QStringLiteral("first-launch"));
    MainWindow &window = rig.launch([](SimMacOS &mac) { mac.configure([](SimKnobs &knobs) { knobs.trusted = false; }); });
    EXPECT_EQ(window.size(), QSize(1100, 700));
    EXPECT_GE(window.minimumWidth(), 900);
    EXPECT_GE(window.minimumHeight(), 600);
    EXPECT_TRUE(shows(window, QStringLiteral("Quaverlay")));
    EXPECT_NE(visibleButton(window, QStringLiteral("Get Started")), nullptr);
    rig.shot(QStringLiteral("welcome"));

    // The window's launch checks ask for trust once; the Accessibility screen asks once more.
    ASSERT_EQ(rig.mac().accessibility().trustPrompts(), 1);
    JourneyRig::press(window, QStringLiteral("Get Started"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return shows(window, QStringLiteral("One permission to grant")); }));
    ASSERT_TRUE(qv::test::waitUntil([&] { return rig.mac().accessibility().trustPrompts() == 2; }))
        << rig.mac().accessibility().trustPrompts();
    EXPECT_NE(visibleButton(window, QStringLiteral("Open Privacy Settings")), nullptr);
    rig.shot(QStringLiteral("accessibility-prompted"));

    // A second window joins the flow where it is.
    fileAction(window, QStringLiteral("New Window"))->trigger();
    ASSERT_EQ(rig.app().windows().size(), 2);
    MainWindow &second = *rig.app().windows().at(1);
    ASSERT_TRUE(qv::test::waitUntil([&] { return shows(second, QStringLiteral("One permission to grant")); }));
    EXPECT_EQ(visibleButton(second, QStringLiteral("Get Started")), nullptr);
    rig.shot(second, QStringLiteral("second-window-accessibility"));

    // Trust granted in System Settings: the flow moves on by itself.
    const quint64 scriptsBefore = rig.mac().counters().scriptsRun;
    rig.mac().configure([](SimKnobs &knobs) { knobs.trusted = true; });
    const QString project = QStringLiteral("Project: Midnight Drive");
    ASSERT_TRUE(qv::test::waitUntil([&] { return shows(window, project) && shows(second, project); }));
    EXPECT_GE(rig.mac().counters().scriptsRun, scriptsBefore + 2) << "the consent scripts for Logic and System Events";
    rig.shot(QStringLiteral("project-detected"));

    ASSERT_TRUE(qv::test::waitUntil([&] { return shows(window, QStringLiteral("How Quaverlay works")); }));
    EXPECT_TRUE(shows(second, QStringLiteral("How Quaverlay works")));
    rig.shot(QStringLiteral("instructions"));
    JourneyRig::press(second, QStringLiteral("Next"));

    const QString trackCount = QStringLiteral("%1 tracks found").arg(rig.logic().project().tracks.size());
    ASSERT_TRUE(qv::test::waitUntil([&] { return shows(window, trackCount) && shows(second, trackCount); }));
    EXPECT_TRUE(shows(window, QStringLiteral("Set Up Your Stems")));
    ASSERT_TRUE(qv::test::waitUntil([&] { return shownSuggestions(window).size() >= 3; }));
    rig.shot(QStringLiteral("set-up-stems"));
    const Groups suggested = shownSuggestions(window);
    EXPECT_EQ(shownSuggestions(second), suggested);

    JourneyRig::press(window, QStringLiteral("Next"));
    StemGroupEditorView &editor = rig.editor();
    ASSERT_TRUE(qv::test::waitUntil([&] { return editor.isVisible(); }));
    EXPECT_EQ(storedGroups(rig.state()), suggested);

    // The first-use guide, hint by hint.
    for (int hint = 1; hint <= 6; ++hint) {
        EXPECT_EQ(coachMarkCounter(editor), QStringLiteral("%1 of 6").arg(hint));
        if (hint == 1 || hint == 6) {
            rig.shot(QStringLiteral("coach-mark-%1").arg(hint));
        }
        auto *overlay = static_cast<CoachMarkOverlay *>(editor.coachMarkOverlay());
        EXPECT_EQ(overlay->mainButton()->text(), hint == 6 ? QStringLiteral("Done") : QStringLiteral("Next →"));
        QTest::mouseClick(overlay->mainButton(), Qt::LeftButton);
    }
    ASSERT_TRUE(qv::test::waitUntil([&] { return editor.coachMarkOverlay() == nullptr; }));
    rig.shot(QStringLiteral("editor"));
    rig.shot(*rig.app().windows().at(1), QStringLiteral("second-window-editor"));

    // A group of the user's own, then a relaunch: the import at launch replaces it.
    QTest::mouseClick(editor.headerRow().addButton(), Qt::LeftButton);
    const Groups arranged = storedGroups(rig.state());
    ASSERT_EQ(arranged.size(), suggested.size() + 1);
    rig.shot(QStringLiteral("own-group-added"));

    MainWindow &relaunched = rig.relaunch();
    ASSERT_EQ(rig.app().windows().size(), 1);
    EXPECT_EQ(visibleButton(relaunched, QStringLiteral("Get Started")), nullptr);
    rig.shot(QStringLiteral("relaunched"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return shows(relaunched, project); }));
    EXPECT_EQ(rig.mac().accessibility().trustPrompts(), 0);
    ASSERT_TRUE(qv::test::waitUntil([&] { return shows(relaunched, QStringLiteral("How Quaverlay works")); }));
    JourneyRig::press(relaunched, QStringLiteral("Next"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return shows(relaunched, trackCount); }));
    EXPECT_EQ(shownSuggestions(relaunched), suggested);
    rig.shot(QStringLiteral("relaunched-set-up-stems"));
    JourneyRig::press(relaunched, QStringLiteral("Next"));
    StemGroupEditorView &again = rig.editor();
    ASSERT_TRUE(qv::test::waitUntil([&] { return again.isVisible(); }));
    EXPECT_EQ(again.coachMarkOverlay(), nullptr);
    EXPECT_EQ(storedGroups(rig.state()), suggested);
    rig.shot(QStringLiteral("relaunched-editor"));

    // The import at launch is one undo step over the groups stored before it.
    QToolButton *undo = again.headerRow().undoButton();
    ASSERT_TRUE(undo->isEnabled());
    EXPECT_TRUE(undo->toolTip().contains(QStringLiteral("Undo: Replace Groups"))) << undo->toolTip().toStdString();
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(storedGroups(rig.state()), arranged);
    EXPECT_FALSE(undo->isEnabled());
    rig.shot(QStringLiteral("relaunched-undone"));
}

} // namespace
} // namespace qv::test
