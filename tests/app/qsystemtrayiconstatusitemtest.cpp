#include "app/appicons.h"
#include "guisupport/menuactions.h"
#include "platform/linux/qsystemtrayiconstatusitem.h"
#include "support/statusmenulines.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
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
    qv::test::openAt(*shown, QPoint(40, 40));
    const QPointer<QAction> open = qv::test::findAction(*shown, QStringLiteral("Open Quaverlay"));
    const QPointer<QMenu> templates = shown->actions().at(3)->menu();
    ASSERT_FALSE(open.isNull());
    ASSERT_FALSE(templates.isNull());

    item.setMenu(active(QStringLiteral("Bouncing: Drums (1/3)"), {command(QStringLiteral("Band"), 4)}));
    EXPECT_FALSE(shown->isVisible()) << "rows came in above the pointer's";
    const QPointer<QAction> stop = qv::test::findAction(*shown, QStringLiteral("Stop"));
    ASSERT_FALSE(stop.isNull());
    qv::test::openAt(*shown, QPoint(40, 40));
    // New titles, and new rows in the submenu, which is not open.
    const qv::StatusMenu later = active(QStringLiteral("Bouncing: Bass (2/3)"),
                                        {command(QStringLiteral("New"), 4), command(QStringLiteral("Band"), 5)});
    item.setMenu(later);

    EXPECT_EQ(item.menu(), shown);
    EXPECT_TRUE(shown->isVisible()) << "no row came or went";
    EXPECT_EQ(qv::test::menuLines(*shown), qv::test::menuLines(later));
    EXPECT_EQ(qv::test::findAction(*shown, QStringLiteral("Open Quaverlay")), open.data()) << "stays under the pointer";
    EXPECT_EQ(qv::test::findAction(*shown, QStringLiteral("Stop")), stop.data());
    EXPECT_EQ(shown->actions().at(7)->menu(), templates.data());
    stop->trigger();
    qv::test::findAction(*shown, QStringLiteral("New"))->trigger();
    qv::test::findAction(*shown, QStringLiteral("Band"))->trigger();
    EXPECT_EQ(chosen, std::vector<int>({0, 4, 5})) << "each chosen once, as it reads now";

    item.setMenu(idle);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(qv::test::menuLines(*shown), qv::test::menuLines(idle));
    EXPECT_EQ(qv::test::findAction(*shown, QStringLiteral("Open Quaverlay")), open.data());
    ASSERT_FALSE(stop.isNull()) << "freed later, as it may be the item whose choice is being handled";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(stop.isNull());
}

// Whatever menu follows whatever menu, the menu ends up showing exactly the
// new one and each item reports its own tag. An open menu stays open only
// while no row comes or goes; then it stays whole on its screen, and every
// place where a click ran an item runs that item or nothing.
TEST(QSystemTrayIconStatusItemTest, AnyMenuFollowsAnyOtherInPlace)
{
    qv::QSystemTrayIconStatusItem item(&qv::AppIcons::statusIcon);
    std::vector<int> chosen;
    item.setChosenCallback([&](int tag) { chosen.push_back(tag); });
    QRandomGenerator random(20260314);
    const QStringList titles = {QStringLiteral("Stop"), QStringLiteral("Drums & Bass"), QString(),
                                QStringLiteral("&&x"), QStringLiteral("Quit Quaverlay (will cancel bounce)")};
    // Commands with tags of their own, labels, separators and submenus, at
    // random, drawn one at a time so that every compiler draws the same menus.
    std::function<qv::StatusMenu(std::vector<int> &, int)> randomMenu = [&](std::vector<int> &tags, int depth) {
        qv::StatusMenu menu;
        // A status item's menu always shows a row, its title; a submenu may have none.
        if (depth == 0) {
            menu.push_back(command(QStringLiteral("Quaverlay"), -1, false));
        }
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
                const QString title = titles[random.bounded(titles.size())];
                const bool enabled = random.bounded(4) != 0;
                menu.push_back(command(title, tags[pick], enabled));
                tags.erase(tags.begin() + qsizetype(pick));
            }
        }
        return menu;
    };
    // The rows a menu has: what each is, and which item it shows.
    const auto rows = [](const qv::StatusMenu &menu) {
        std::vector<std::pair<qv::StatusMenuItem::Kind, int>> kinds;
        for (const qv::StatusMenuItem &entry : menu) {
            kinds.emplace_back(entry.kind, entry.kind == qv::StatusMenuItem::Kind::command ? entry.tag : -1);
        }
        return kinds;
    };
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint icons[] = {available.topLeft(), available.topRight(), available.bottomLeft(), available.bottomRight(),
                            available.center()};
    QMenu *shown = item.menu();
    qv::StatusMenu before;
    for (int round = 0; round < 300; ++round) {
        if (!shown->isVisible()) {
            qv::test::openAt(*shown, icons[random.bounded(int(std::size(icons)))]);
        }
        // Three places in each item a click could aim at.
        std::vector<std::pair<QPoint, QAction *>> aimedAt;
        for (QAction *action : shown->actions()) {
            const QRect place = shown->actionGeometry(action).translated(shown->geometry().topLeft());
            if (action->isEnabled() && !action->isSeparator()) {
                for (const QPoint point : {place.topLeft(), place.center(), place.bottomRight()}) {
                    aimedAt.emplace_back(point, action);
                }
            }
        }
        std::vector<int> tags = {0, 1, 2, 3, 4, 5, 6, 7};
        const qv::StatusMenu menu = randomMenu(tags, 0);
        item.setMenu(menu);
        const std::string where = "round " + std::to_string(round);
        ASSERT_EQ(qv::test::menuLines(*shown), qv::test::menuLines(menu)) << where;
        ASSERT_EQ(shown->isVisible(), rows(before) == rows(menu)) << where;
        before = menu;
        if (shown->isVisible()) {
            ASSERT_TRUE(available.contains(shown->geometry())) << where;
            for (const auto &[point, action] : aimedAt) {
                const QPoint local = point - shown->geometry().topLeft();
                const QAction *now = shown->rect().contains(local) ? shown->actionAt(local) : nullptr;
                ASSERT_TRUE(now == nullptr || now == action || !now->isEnabled() || now->isSeparator())
                    << where << ": a click aimed at " << action->text().toStdString() << " runs "
                    << now->text().toStdString();
            }
        }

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
        ASSERT_EQ(chosen, expected) << where;
    }
    shown->hide();
}

// Only the part of a title that may give way does, and only as far as the
// screen's width asks: the text around it stays whole, in submenus too.
TEST(QSystemTrayIconStatusItemTest, ALongNameGivesWayToTheScreensWidthAndNothingElseDoes)
{
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    const QString hebrew = QStringLiteral("\u05e9\u05d9\u05e8\u05d4 \u05e8\u05d0\u05e9\u05d9\u05ea ");
    const auto shortenable = [](const QString &before, const QString &name, const QString &after, int tag) {
        qv::StatusMenuItem line = command(before + name + after, tag);
        line.shortenableFrom = before.size();
        line.shortenableLength = name.size();
        return line;
    };
    const struct {
        const char *name;
        QString group;
        QString template_;
        bool shortened;
    } cases[] = {
        {"short names", QStringLiteral("Drums"), QStringLiteral("Band"), false},
        {"180 letters", QString(180, QLatin1Char('W')), QString(180, QLatin1Char('W')), true},
        {"right to left", hebrew.repeated(20), hebrew.repeated(20), true},
        {"ampersands", QStringLiteral("R&B ").repeated(60), QStringLiteral("R&B ").repeated(60), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        qv::QSystemTrayIconStatusItem item(&qv::AppIcons::statusIcon);
        qv::StatusMenuItem quit = command(QStringLiteral("Quit Quaverlay (will cancel bounce)"), 3);
        quit.shortcut = QStringLiteral("Ctrl+Q");
        item.setMenu({shortenable(QStringLiteral("Bouncing: "), c.group, QStringLiteral(" (2/3)"), -1),
                      recent({shortenable(QString(), c.template_, QString(), 4)}), quit});
        QMenu &menu = *item.menu();
        QMenu &templates = *menu.actions().at(1)->menu();
        EXPECT_LE(menu.sizeHint().width(), screenWidth);
        EXPECT_LE(templates.sizeHint().width(), screenWidth);

        const QString bouncing = menu.actions().at(0)->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
        const QString saved = templates.actions().at(0)->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
        EXPECT_TRUE(bouncing.startsWith(QStringLiteral("Bouncing: "))) << bouncing.toStdString();
        EXPECT_TRUE(bouncing.endsWith(QStringLiteral(" (2/3)"))) << bouncing.toStdString();
        EXPECT_EQ(menu.actions().at(2)->text(), QStringLiteral("Quit Quaverlay (will cancel bounce)"));
        EXPECT_EQ(menu.actions().at(2)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
        if (!c.shortened) {
            EXPECT_EQ(bouncing, QStringLiteral("Bouncing: ") + c.group + QStringLiteral(" (2/3)"));
            EXPECT_EQ(saved, c.template_);
            continue;
        }
        const QString shownGroup = bouncing.mid(10, bouncing.size() - 16);
        EXPECT_TRUE(shownGroup.endsWith(QChar(0x2026))) << shownGroup.toStdString();
        EXPECT_TRUE(c.group.startsWith(shownGroup.chopped(1))) << shownGroup.toStdString();
        EXPECT_TRUE(saved.endsWith(QChar(0x2026))) << saved.toStdString();
        EXPECT_TRUE(c.template_.startsWith(saved.chopped(1))) << saved.toStdString();
        EXPECT_GT(menu.sizeHint().width(), screenWidth * 9 / 10) << "shortened no more than it must";
    }

    qv::QSystemTrayIconStatusItem item(&qv::AppIcons::statusIcon);
    const QString wide(200, QLatin1Char('W'));
    item.setMenu({shortenable(wide, QStringLiteral("Drums"), wide, -1)});
    EXPECT_EQ(item.menu()->actions().at(0)->text(), wide + QChar(0x2026) + wide)
        << "the text around the name, wider than the screen, leaves the name an ellipsis";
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
