#include "app/appstate.h"
#include "app/mainwindowview.h"
#include "model/keywordgrouping.h"
#include "model/sessiontemplatestore.h"
#include "model/stemgroupmanager.h"
#include "pipeline/bounceorchestrator.h"
#include "platform/sim/simaccessibility.h"
#include "support/filecontents.h"
#include "support/jobstatehooks.h"
#include "wiring/journeyapp.h"

#include <QDir>
#include <QJsonDocument>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using qv::test::JourneyApp;

namespace {

QAction *menuAction(qv::MainWindow &window, const QString &title)
{
    for (QAction *menu : window.menuBar()->actions()) {
        if (QAction *found = qv::test::findAction(*menu->menu(), title)) {
            return found;
        }
    }
    return nullptr;
}

// Shows the window and makes it the active one, as keys go to the active window.
void activate(qv::MainWindow &window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

QStringList groupNames(qv::AppState &state)
{
    QStringList names;
    for (const qv::StemGroup &group : state.stemGroupManager().stemGroups()) {
        names.append(group.name);
    }
    return names;
}

} // namespace

TEST(Shell, WindowSizesMenusAndShortcuts)
{
    JourneyApp journey;
    qv::MainWindow *window = journey.app().newWindow();

    EXPECT_EQ(window->size(), QSize(1100, 700));
    EXPECT_EQ(window->minimumSize(), QSize(900, 600));

    QStringList menus;
    for (QAction *menu : window->menuBar()->actions()) {
        QStringList items;
        for (QAction *item : menu->menu()->actions()) {
            items.append(item->isSeparator() ? QStringLiteral("-")
                                             : item->text() + QLatin1Char('|') + item->shortcut().toString());
        }
        menus.append(menu->text() + QStringLiteral(": ") + items.join(QStringLiteral(", ")));
    }
    EXPECT_EQ(menus, QStringList({"&File: New Window|Ctrl+N, Import from Logic|Ctrl+Shift+I, -, Quit|Ctrl+Q",
                                  "&Edit: Undo|Ctrl+Z, Redo|Ctrl+Shift+Z",
                                  "&Help: Check for Updates…|"}));
}

TEST(Shell, UndoGoesToAFocusedTextFieldOrElseToTheStemGroups)
{
    struct UndoCase {
        const char *name;
        bool textFocused;
        bool managerHasSteps;
        QString textAfter;
        QStringList groupsAfter;
        bool undoEnabledAfter;
        bool redoEnabledAfter;
    };
    const QList<UndoCase> cases = {
        {"text field with edits, stem-group steps", true, true, "", {"Drums"}, true, false},
        {"text field, no stem-group steps", true, false, "typed", {}, false, false},
        {"no text field", false, true, "typed", {}, false, true},
    };
    for (const UndoCase &test : cases) {
        JourneyApp journey;
        qv::MainWindow *window = journey.app().newWindow();
        activate(*window);
        auto *field = window->findChild<QLineEdit *>();
        ASSERT_NE(field, nullptr);
        if (test.managerHasSteps) {
            journey.state().stemGroupManager().createGroup(QStringLiteral("Drums"));
        }
        QTest::keyClicks(field, QStringLiteral("typed"));
        if (!test.textFocused) {
            auto *button = new QPushButton(QStringLiteral("elsewhere"), window->rootView().mainView());
            button->show();
            button->setFocus();
        }

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);

        EXPECT_EQ(field->text(), test.textAfter) << test.name;
        EXPECT_EQ(groupNames(journey.state()), test.groupsAfter) << test.name;
        EXPECT_EQ(window->undoAction().isEnabled(), test.undoEnabledAfter) << test.name;
        EXPECT_EQ(window->redoAction().isEnabled(), test.redoEnabledAfter) << test.name;
    }
}

TEST(Shell, ImportFromLogicWhileTheOnboardingShowsReplacesTheGroupsWithSuggestions)
{
    JourneyApp journey(false);
    qv::MainWindow *window = journey.app().newWindow();
    EXPECT_NE(window->findChild<QWidget *>(QStringLiteral("onboarding")), nullptr);
    EXPECT_EQ(window->rootView().mainView(), nullptr);

    menuAction(*window, QStringLiteral("Import from Logic"))->trigger();

    const QList<qv::StemGroup> expected = qv::suggestGroups(journey.state().stemGroupManager().importedTracks());
    ASSERT_FALSE(expected.isEmpty());
    QStringList expectedNames;
    for (const qv::StemGroup &group : expected) {
        expectedNames.append(group.name);
    }
    EXPECT_EQ(groupNames(journey.state()), expectedNames);
    EXPECT_TRUE(journey.app().menuBarControllers().empty()) << "no menu-bar item before the main view";

    journey.onboarding.complete();
    ASSERT_NE(window->rootView().mainView(), nullptr);
    EXPECT_EQ(window->rootView().currentWidget(), window->rootView().mainView());
    EXPECT_EQ(journey.app().menuBarControllers().size(), 1u);
}

TEST(Shell, NewWindowAddsAnEditorAMenuBarItemAndItsOwnLaunchChecks)
{
    JourneyApp journey;
    journey.wiring->mac().configure([](qv::SimKnobs &knobs) { knobs.trusted = false; });
    qv::MainWindow *first = journey.app().newWindow();
    EXPECT_EQ(journey.wiring->mac().accessibility().trustPrompts(), 1);

    menuAction(*first, QStringLiteral("New Window"))->trigger();

    const QList<qv::MainWindow *> windows = journey.app().windows();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_NE(windows[1]->findChild<QWidget *>(QStringLiteral("editor")), nullptr);
    EXPECT_EQ(journey.app().menuBarControllers().size(), 2u);
    EXPECT_EQ(journey.wiring->mac().accessibility().trustPrompts(), 2);
}

TEST(Shell, APickedTemplateIsLoadedOnceHoweverManyWindowsAreOpen)
{
    const struct {
        const char *name;
        bool duringBatch;
        int loads;
        int alerts;
    } cases[] = {
        {"idle", false, 1, 0},
        {"while a batch runs", true, 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        JourneyApp journey(true, [] {
            qv::Session saved = qv::Session::makeDefault(QDateTime::currentDateTimeUtc());
            saved.name = QStringLiteral("Drums & Bass");
            saved.stemGroups = {qv::StemGroup::withName(QStringLiteral("Drums"), 0)};
            qv::test::writeFile(qv::SessionTemplateStore::defaultDirectory() + QStringLiteral("/band.json"),
                                QJsonDocument(saved.toJson()).toJson());
        });
        journey.app().newWindow();
        journey.app().newWindow();
        QSignalSpy posted(&journey.app().templateLoadNotifier(), &qv::TemplateLoadNotifier::quaverlayLoadTemplate);
        QSignalSpy loaded(&journey.state(), &qv::AppState::currentSessionChanged);
        QAction *pick = qv::test::findAction(journey.statusMenu(1), QStringLiteral("Drums && Bass"));
        ASSERT_NE(pick, nullptr);

        if (c.duringBatch) {
            qv::StemGroup kick = qv::StemGroup::withName(QStringLiteral("Kick"), 0);
            kick.trackNames = {QStringLiteral("Kick")};
            journey.state().stemGroupManager().setStemGroups({kick});
            const auto hooks = qv::test::JobStateHooks::on(journey.state().bounceOrchestrator());
            hooks->add(qv::OrchestratorState::soling, QStringLiteral("Kick"), [pick] { pick->trigger(); });
            // Made by the pre-flight checks before a batch starts.
            QDir().mkpath(journey.state().currentSession().outputFolder.toLocalFile());
            journey.state().startBounce();
            ASSERT_FALSE(journey.state().isBouncing());
        } else {
            pick->trigger();
        }

        EXPECT_EQ(posted.count(), 1);
        EXPECT_EQ(loaded.count(), c.loads);
        EXPECT_EQ(journey.alerts->alerts().size(), c.alerts);
        EXPECT_EQ(journey.state().currentSession().name == QStringLiteral("Drums & Bass"), c.loads > 0);
        EXPECT_EQ(groupNames(journey.state()), QStringList{c.duringBatch ? "Kick" : "Drums"});
    }
}

TEST(Shell, QuitEndsAtOnceAndClosingTheLastWindowWithoutATrayQuits)
{
    JourneyApp journey;
    qv::MainWindow *window = journey.app().newWindow();
    menuAction(*window, QStringLiteral("Quit"))->trigger();
    EXPECT_EQ(journey.quits, 1);
    EXPECT_TRUE(journey.alerts->alerts().isEmpty());
    EXPECT_TRUE(journey.state().bounceOrchestrator().snapshot().isCancelled);

    QAction *open = qv::test::findAction(journey.statusMenu(), QStringLiteral("Open Quaverlay"));
    ASSERT_NE(open, nullptr);
    open->trigger();
    EXPECT_EQ(journey.app().windows(), QList<qv::MainWindow *>({window})) << "raises the open window";

    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(journey.app().windows().isEmpty());
    EXPECT_EQ(journey.quits, 2) << "offscreen there is no tray to reach the process from";

    open->trigger();
    EXPECT_EQ(journey.app().windows().size(), 1) << "Open Quaverlay with no window opens one";
}

TEST(Shell, OpenQuaverlayAndAPickedTemplateRestoreOnlyAMinimizedWindow)
{
    struct Case {
        const char *name;
        Qt::WindowStates before;
        Qt::WindowStates after;
    };
    const QList<Case> cases{
        {"normal", Qt::WindowNoState, Qt::WindowNoState},
        {"maximized", Qt::WindowMaximized, Qt::WindowMaximized},
        {"full screen", Qt::WindowFullScreen, Qt::WindowFullScreen},
        {"minimized", Qt::WindowMinimized, Qt::WindowNoState},
        {"minimized from maximized", Qt::WindowMinimized | Qt::WindowMaximized, Qt::WindowMaximized},
    };
    JourneyApp journey(true, [] {
        qv::Session saved = qv::Session::makeDefault(QDateTime::currentDateTimeUtc());
        saved.name = QStringLiteral("Band");
        qv::test::writeFile(qv::SessionTemplateStore::defaultDirectory() + QStringLiteral("/band.json"),
                            QJsonDocument(saved.toJson()).toJson());
    });
    qv::MainWindow *window = journey.app().newWindow();
    for (const QString &item : {QStringLiteral("Open Quaverlay"), QStringLiteral("Band")}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(item.toStdString() + ", " + c.name);
            window->setWindowState(c.before);
            QAction *action = qv::test::findAction(journey.statusMenu(), item);
            ASSERT_NE(action, nullptr);
            action->trigger();
            EXPECT_EQ(window->windowState(), c.after);
            EXPECT_TRUE(window->isVisible());
        }
    }
}
