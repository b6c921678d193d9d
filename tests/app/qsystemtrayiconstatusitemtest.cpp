#include "app/appicons.h"
#include "guisupport/menuactions.h"
#include "platform/linux/qsystemtrayiconstatusitem.h"
#include "support/statusmenulines.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

qv::StatusMenuItem command(const QString &title, int tag, bool enabled = true)
{
    qv::StatusMenuItem item;
    item.title = title;
    item.tag = tag;
    item.enabled = enabled;
    return item;
}

qv::StatusMenuItem recent(const qv::StatusMenu &templates)
{
    qv::StatusMenuItem submenu;
    submenu.kind = qv::StatusMenuItem::Kind::submenu;
    submenu.title = QStringLiteral("Recent Templates");
    submenu.submenu = templates;
    return submenu;
}

} // namespace

TEST(QSystemTrayIconStatusItemTest, ShowsTitlesAsTheyAreAndReportsTheChosenTag)
{
    qv::QSystemTrayIconStatusItem item(&qv::AppIcons::statusIcon);
    std::vector<int> chosen;
    item.setChosenCallback([&](int tag) { chosen.push_back(tag); });
    qv::StatusMenuItem quit = command(QStringLiteral("Quit Quaverlay"), 3);
    quit.shortcut = QStringLiteral("Ctrl+Q");
    item.setMenu({command(QStringLiteral("Quaverlay"), -1, false), qv::StatusMenuItem::separator(),
                  recent({command(QStringLiteral("Drums & Bass"), 7)}), quit});

    ASSERT_NE(item.menu(), nullptr);
    const QList<QAction *> actions = item.menu()->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[1]->isSeparator());
    ASSERT_NE(actions[2]->menu(), nullptr);
    QAction *picked = actions[2]->menu()->actions().value(0);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->text(), QStringLiteral("Drums && Bass")) << "shown as Drums & Bass, no mnemonic";
    EXPECT_EQ(actions[3]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

    picked->trigger();
    actions[3]->trigger();
    EXPECT_EQ(chosen, std::vector<int>({7, 3}));
}

TEST(QSystemTrayIconStatusItemTest, AnOpenMenuChangesInPlaceAndKeepsTheItemsThatStay)
{
    qv::QSystemTrayIconStatusItem item(&qv::AppIcons::statusIcon);
    std::vector<int> chosen;
    item.setChosenCallback([&](int tag) { chosen.push_back(tag); });
    const auto active = [](const QString &bouncing, const qv::StatusMenu &templates) {
        return qv::StatusMenu{command(QStringLiteral("Quaverlay"), -1, false), qv::StatusMenuItem::separator(),
                              command(bouncing, -1, false), qv::StatusMenuItem::separator(),
                              command(QStringLiteral("Stop"), 0), qv::StatusMenuItem::separator(),
                              command(QStringLiteral("Open Quaverlay"), 1), recent(templates),
                              command(QStringLiteral("Quit Quaverlay (will cancel bounce)"), 2)};
    };
    const qv::StatusMenu idle = {command(QStringLiteral("Quaverlay"), -1, false), qv::StatusMenuItem::separator(),
                                 command(QStringLiteral("Open Quaverlay"), 1),
                                 recent({command(QStringLiteral("No recent templates"), -1, false)}),
                                 command(QStringLiteral("Quit Quaverlay"), 3)};
    item.setMenu(idle);
    QMenu *shown = item.menu();
    shown->popup(QPoint(40, 40));
    const QPointer<QAction> open = qv::test::findAction(*shown, QStringLiteral("Open Quaverlay"));
    const QPointer<QMenu> templates = shown->actions().at(3)->menu();
    ASSERT_FALSE(open.isNull());
    ASSERT_FALSE(templates.isNull());

    item.setMenu(active(QStringLiteral("Bouncing: Drums (1/3)"), {command(QStringLiteral("Band"), 4)}));
    const QPointer<QAction> stop = qv::test::findAction(*shown, QStringLiteral("Stop"));
    ASSERT_FALSE(stop.isNull());
    const qv::StatusMenu later = active(QStringLiteral("Bouncing: Bass (2/3)"),
                                        {command(QStringLiteral("New"), 4), command(QStringLiteral("Band"), 5)});
    item.setMenu(later);

    EXPECT_EQ(item.menu(), shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(qv::test::menuLines(*shown), qv::test::menuLines(later));
    EXPECT_EQ(qv::test::findAction(*shown, QStringLiteral("Open Quaverlay")), open.data()) << "stays under the pointer";
    EXPECT_EQ(qv::test::findAction(*shown, QStringLiteral("Stop")), stop.data());
    EXPECT_EQ(shown->actions().at(7)->menu(), templates.data());
    stop->trigger();
    qv::test::findAction(*shown, QStringLiteral("New"))->trigger();
    qv::test::findAction(*shown, QStringLiteral("Band"))->trigger();
    EXPECT_EQ(chosen, std::vector<int>({0, 4, 5})) << "each chosen once, as it reads now";

    item.setMenu(idle);
    EXPECT_EQ(qv::test::menuLines(*shown), qv::test::menuLines(idle));
    EXPECT_EQ(qv::test::findAction(*shown, QStringLiteral("Open Quaverlay")), open.data());
    ASSERT_FALSE(stop.isNull()) << "freed later, as it may be the item whose choice is being handled";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(stop.isNull());
    shown->hide();
}

// Whatever menu follows whatever menu, the open menu ends up showing exactly
// the new one, and each item reports its own tag.
TEST(QSystemTrayIconStatusItemTest, AnyMenuFollowsAnyOtherInPlace)
{
    qv::QSystemTrayIconStatusItem item(&qv::AppIcons::statusIcon);
    std::vector<int> chosen;
    item.setChosenCallback([&](int tag) { chosen.push_back(tag); });
    QRandomGenerator random(20260314);
    const QStringList titles = {QStringLiteral("Stop"), QStringLiteral("Drums & Bass"), QString(),
                                QStringLiteral("&&x"), QStringLiteral("Quit")};
    // Commands with tags of their own, labels, separators and submenus, at random.
    std::function<qv::StatusMenu(std::vector<int> &, int)> randomMenu = [&](std::vector<int> &tags, int depth) {
        qv::StatusMenu menu;
        const int length = int(random.bounded(depth == 0 ? 9 : 4));
        for (int i = 0; i < length; ++i) {
            const int roll = int(random.bounded(10));
            if (roll < 2) {
                menu.push_back(qv::StatusMenuItem::separator());
            } else if (roll < 3 && depth == 0) {
                qv::StatusMenuItem submenu;
                submenu.kind = qv::StatusMenuItem::Kind::submenu;
                submenu.title = titles[random.bounded(titles.size())];
                submenu.submenu = randomMenu(tags, depth + 1);
                menu.push_back(submenu);
            } else if (roll < 5) {
                menu.push_back(command(titles[random.bounded(titles.size())], -1, false));
            } else if (!tags.empty()) {
                const std::size_t pick = random.bounded(quint32(tags.size()));
                menu.push_back(command(titles[random.bounded(titles.size())], tags[pick], random.bounded(4) != 0));
                tags.erase(tags.begin() + qsizetype(pick));
            }
        }
        return menu;
    };
    QMenu *shown = item.menu();
    shown->popup(QPoint(40, 40));
    for (int round = 0; round < 300; ++round) {
        std::vector<int> tags = {0, 1, 2, 3, 4, 5, 6, 7};
        const qv::StatusMenu menu = randomMenu(tags, 0);
        item.setMenu(menu);
        ASSERT_EQ(qv::test::menuLines(*shown), qv::test::menuLines(menu)) << "round " << round;

        std::vector<int> expected;
        std::function<void(const qv::StatusMenu &, QMenu &)> chooseAll = [&](const qv::StatusMenu &items, QMenu &on) {
            const QList<QAction *> actions = on.actions();
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items[i].kind == qv::StatusMenuItem::Kind::submenu) {
                    chooseAll(items[i].submenu, *actions[qsizetype(i)]->menu());
                } else if (items[i].kind == qv::StatusMenuItem::Kind::command && items[i].enabled) {
                    expected.push_back(items[i].tag);
                    actions[qsizetype(i)]->trigger();
                }
            }
        };
        chosen.clear();
        chooseAll(menu, *shown);
        ASSERT_EQ(chosen, expected) << "round " << round;
        ASSERT_TRUE(shown->isVisible());
    }
    shown->hide();
}

TEST(QSystemTrayIconStatusItemTest, StatusIconsAreMasksAndTheLogoIsDelivered)
{
    for (const QString &symbol : {QStringLiteral("music.note.list"), QStringLiteral("arrow.triangle.2.circlepath")}) {
        const QIcon icon = qv::AppIcons::statusIcon(symbol);
        EXPECT_FALSE(icon.isNull()) << symbol.toStdString();
        EXPECT_TRUE(icon.isMask()) << symbol.toStdString();
    }
    EXPECT_TRUE(qv::AppIcons::statusIcon(QStringLiteral("no.such.symbol")).isNull());
    EXPECT_FALSE(qv::AppIcons::logo().isNull());
}
