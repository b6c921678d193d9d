#include "app/appicons.h"
#include "platform/linux/qsystemtrayiconstatusitem.h"

#include <QMenu>
#include <QPointer>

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

} // namespace

TEST(QSystemTrayIconStatusItemTest, ShowsTitlesAsTheyAreAndReportsTheChosenTag)
{
    qv::QSystemTrayIconStatusItem item(&qv::AppIcons::statusIcon);
    std::vector<int> chosen;
    item.setChosenCallback([&](int tag) { chosen.push_back(tag); });
    qv::StatusMenuItem recent;
    recent.kind = qv::StatusMenuItem::Kind::submenu;
    recent.title = QStringLiteral("Recent Templates");
    recent.submenu = {command(QStringLiteral("Drums & Bass"), 7)};
    qv::StatusMenuItem quit = command(QStringLiteral("Quit Quaverlay"), 3);
    quit.shortcut = QStringLiteral("Ctrl+Q");
    item.setMenu({command(QStringLiteral("Quaverlay"), -1, false), qv::StatusMenuItem::separator(), recent, quit});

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

    const QPointer<QMenu> replaced = item.menu();
    item.setMenu({command(QStringLiteral("Quit Quaverlay"), 0)});
    ASSERT_FALSE(replaced.isNull()) << "freed later, as it may be the menu being chosen from";
    EXPECT_FALSE(replaced->isEnabled()) << "nothing more is chosen from a replaced menu";
    EXPECT_NE(item.menu(), replaced.data());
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
