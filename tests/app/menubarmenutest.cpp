#include "app/menubarmenu.h"
#include "support/statusmenulines.h"

#include <QTextLayout>

#include <gtest/gtest.h>

#include <map>
#include <set>

using qv::BounceJob;
using qv::BounceJobStatus;
using qv::MenuBarMenu;
using qv::OrchestratorState;
using qv::Session;
using Kind = BounceJobStatus::Kind;

namespace {

// One job per status, named after its position (A, B, C...) unless named.
QList<BounceJob> queue(const QList<BounceJobStatus> &statuses, const QStringList &names = {})
{
    QList<BounceJob> jobs;
    for (qsizetype i = 0; i < statuses.size(); ++i) {
        const QString name = i < names.size() ? names[i] : QString(QChar(char16_t(u'A' + i)));
        BounceJob job = BounceJob::forGroup(qv::StemGroup::withName(name, int(i)));
        job.status = statuses[i];
        jobs.append(job);
    }
    return jobs;
}

QList<BounceJobStatus> doneThen(int done, int total, Kind rest = Kind::pending)
{
    QList<BounceJobStatus> statuses;
    for (int i = 0; i < total; ++i) {
        statuses.append(i < done ? Kind::done : rest);
    }
    return statuses;
}

QList<Session> templates(int count)
{
    QList<Session> sessions;
    for (int i = 0; i < count; ++i) {
        Session session = Session::makeDefault(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
        session.name = QStringLiteral("Template %1").arg(i + 1);
        sessions.append(session);
    }
    return sessions;
}

const QStringList kTail = {QStringLiteral("Open Quaverlay"), QStringLiteral("Recent Templates"),
                           QStringLiteral("  No recent templates (off)"), QStringLiteral("---")};

struct MenuCase {
    const char *name;
    OrchestratorState state;
    QList<BounceJob> queue;
    QStringList lines;
};

} // namespace

TEST(MenuBarMenuTest, LinesFollowTheStateAndTheJobUnderWay)
{
    QList<BounceJobStatus> drums = doneThen(2, 5);
    drums[2] = Kind::bouncing;
    const QStringList inactive = QStringList{QStringLiteral("Quaverlay (off)"), QStringLiteral("---")} + kTail
                                 + QStringList{QStringLiteral("Quit Quaverlay")};
    const QList<MenuCase> cases = {
        {"idle", OrchestratorState::idle, queue(doneThen(5, 5)), inactive},
        {"preflight", OrchestratorState::preflight, queue(doneThen(0, 3)), inactive},
        {"bouncing the third of five",
         OrchestratorState::awaitingFile,
         queue(drums, {"Keys", "Bass", "Drums", "Vox", "FX"}),
         QStringList{QStringLiteral("Quaverlay (off)"), QStringLiteral("---"),
                     QStringLiteral("Bouncing: Drums (3/5) (off)"),
                     QString(8, QChar(0x2588)) + QString(12, QChar(0x2591)) + QStringLiteral("  40% (off)"),
                     QStringLiteral("---"), QStringLiteral("Stop"), QStringLiteral("---")}
             + kTail + QStringList{QStringLiteral("Quit Quaverlay (will cancel bounce)")}},
        {"active between two jobs",
         OrchestratorState::recordingResult,
         queue(doneThen(1, 3)),
         QStringList{QStringLiteral("Quaverlay (off)"), QStringLiteral("---")} + kTail
             + QStringList{QStringLiteral("Quit Quaverlay (will cancel bounce)")}},
        {"first failed, second bouncing",
         OrchestratorState::soling,
         queue({BounceJobStatus::failed(QStringLiteral("E007")), Kind::soling, Kind::pending, Kind::pending,
                Kind::pending}),
         QStringList{QStringLiteral("Quaverlay (off)"), QStringLiteral("---"), QStringLiteral("Bouncing: B (1/5) (off)"),
                     QString(20, QChar(0x2591)) + QStringLiteral("  0% (off)"), QStringLiteral("---"),
                     QStringLiteral("Stop"), QStringLiteral("---")}
             + kTail + QStringList{QStringLiteral("Quit Quaverlay (will cancel bounce)")}},
    };
    for (const MenuCase &test : cases) {
        const MenuBarMenu menu(test.state, test.queue, {});
        EXPECT_EQ(qv::test::menuLines(menu.items()), test.lines) << test.name;
    }
}

TEST(MenuBarMenuTest, TheBouncingLineShowsTheGroupNameAsItIs)
{
    const struct {
        const char *name;
        QString group;
        QString line;
    } cases[] = {
        {"a placeholder of the first value", QStringLiteral("FX %1"), QStringLiteral("Bouncing: FX %1 (3/5)")},
        {"a placeholder of a later value", QStringLiteral("FX %2"), QStringLiteral("Bouncing: FX %2 (3/5)")},
        {"every placeholder and a percent sign", QStringLiteral("%3 %2 %1 100%"),
         QStringLiteral("Bouncing: %3 %2 %1 100% (3/5)")},
        {"a placeholder with two digits", QStringLiteral("%10"), QStringLiteral("Bouncing: %10 (3/5)")},
    };
    QList<BounceJobStatus> statuses = doneThen(2, 5);
    statuses[2] = Kind::bouncing;
    for (const auto &test : cases) {
        const MenuBarMenu menu(OrchestratorState::awaitingFile, queue(statuses, {"A", "B", test.group}), {});
        const QStringList lines = qv::test::menuLines(menu.items());
        ASSERT_GT(lines.size(), 2) << test.name;
        EXPECT_EQ(lines[2], test.line + QStringLiteral(" (off)")) << test.name;
    }
}

// Laid out as a menu draws it, the line reads "Bouncing: ", the name in its
// own direction, then the count, whatever the name's direction.
TEST(MenuBarMenuTest, TheCountEndsTheBouncingLineWhateverTheNamesDirection)
{
    const struct {
        const char *name;
        QString group;
    } cases[] = {
        {"left to right", QStringLiteral("Drums 2")},
        {"Hebrew", QStringLiteral("\u05e9\u05d9\u05e8\u05d4 \u05e8\u05d0\u05e9\u05d9\u05ea")},
        {"Hebrew ending in digits", QStringLiteral("\u05e9\u05d9\u05e8\u05d4 2")},
        {"Arabic with Arabic digits", QStringLiteral("\u0637\u0628\u0648\u0644 \u0662")},
        {"a right-to-left override left open", QStringLiteral("\u202e") + QStringLiteral("Kick")},
        {"a stray isolate's end", QStringLiteral("Kick\u2069 \u05e9")},
        {"an isolate left open", QStringLiteral("\u2067\u05e9\u05d9\u05e8\u05d4 2")},
    };
    QList<BounceJobStatus> statuses = doneThen(2, 5);
    statuses[2] = Kind::bouncing;
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const MenuBarMenu menu(OrchestratorState::awaitingFile, queue(statuses, {"A", "B", test.group}), {});
        const qv::StatusMenuItem &line = menu.items().at(2);
        EXPECT_EQ(line.title.mid(line.shortenableFrom, line.shortenableLength).remove(QChar(0x2066)),
                  QString(test.group).remove(QChar(0x2066)))
            << "the name, with invisible controls at most";
        QTextLayout layout(line.title);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine drawn = layout.createLine();
        layout.endLayout();
        const qsizetype nameFrom = line.shortenableFrom;
        const qsizetype countFrom = line.title.lastIndexOf(QStringLiteral(" (3/5)")) + 1;
        ASSERT_GT(countFrom, nameFrom + line.shortenableLength);
        qreal nameRight = 0;
        for (qsizetype i = nameFrom; i <= nameFrom + line.shortenableLength; ++i) {
            nameRight = std::max(nameRight, drawn.cursorToX(int(i)));
            EXPECT_GE(drawn.cursorToX(int(i)), drawn.cursorToX(int(nameFrom) - 1)) << "after \"Bouncing:\", at " << i;
        }
        for (qsizetype i = countFrom; i <= line.title.size(); ++i) {
            EXPECT_GE(drawn.cursorToX(int(i)), nameRight) << "the count after the name, at " << i;
        }
    }
}

TEST(MenuBarMenuTest, ProgressBarTruncatesBothProductsOfTheFraction)
{
    struct BarCase {
        int done;
        int total;
        int filled;
        QString percent;
    };
    const QList<BarCase> cases = {
        {1, 4, 5, QStringLiteral("  25%")},  {2, 3, 13, QStringLiteral("  66%")},
        {29, 100, 5, QStringLiteral("  28%")}, {0, 0, 0, QStringLiteral("  0%")},
        {3, 3, 20, QStringLiteral("  100%")},
    };
    for (const BarCase &test : cases) {
        const QString expected = QString(test.filled, QChar(0x2588)) + QString(20 - test.filled, QChar(0x2591)) + test.percent;
        EXPECT_EQ(MenuBarMenu::progressBar(queue(doneThen(test.done, test.total))), expected)
            << test.done << " of " << test.total;
    }
}

TEST(MenuBarMenuTest, ChoicesCarryTheirCommandAndTheFirstFiveTemplates)
{
    QList<BounceJobStatus> statuses = doneThen(0, 2);
    statuses[0] = Kind::bouncing;
    const QList<Session> seven = templates(7);
    const MenuBarMenu active(OrchestratorState::awaitingDialog, queue(statuses), seven);

    QStringList recent;
    std::vector<Session> picked;
    for (const qv::StatusMenuItem &item : active.items()) {
        for (const qv::StatusMenuItem &entry : item.submenu) {
            recent.append(entry.title);
            const auto choice = active.choice(entry.tag);
            ASSERT_TRUE(choice && choice->session);
            EXPECT_EQ(choice->command, MenuBarMenu::Command::loadTemplate);
            picked.push_back(*choice->session);
        }
    }
    EXPECT_EQ(recent, QStringList({"Template 1", "Template 2", "Template 3", "Template 4", "Template 5"}));
    EXPECT_EQ(picked.front(), seven.front());

    const auto commandOf = [](const MenuBarMenu &menu, const QString &title) -> std::optional<MenuBarMenu::Command> {
        for (const qv::StatusMenuItem &item : menu.items()) {
            if (item.title == title) {
                const auto choice = menu.choice(item.tag);
                return choice ? std::optional(choice->command) : std::nullopt;
            }
        }
        return std::nullopt;
    };
    EXPECT_EQ(commandOf(active, "Stop"), MenuBarMenu::Command::stopBounce);
    EXPECT_EQ(commandOf(active, "Open Quaverlay"), MenuBarMenu::Command::openMainWindow);
    EXPECT_EQ(commandOf(active, "Quit Quaverlay (will cancel bounce)"), MenuBarMenu::Command::quitWithConfirmation);
    EXPECT_EQ(commandOf(active, "Quaverlay"), std::nullopt);
    const MenuBarMenu idle(OrchestratorState::idle, {}, {});
    EXPECT_EQ(commandOf(idle, "Quit Quaverlay"), MenuBarMenu::Command::quitApp);
    EXPECT_EQ(idle.items().back().shortcut, QStringLiteral("Ctrl+Q"));
    EXPECT_FALSE(idle.choice(-1));
    EXPECT_FALSE(idle.choice(99));
}

// An open menu is changed in place by tag, so each item keeps its tag from
// one menu to the next and no two items share one.
TEST(MenuBarMenuTest, AnItemKeepsItsTagFromMenuToMenu)
{
    const auto tagsByTitle = [](const MenuBarMenu &menu) {
        std::map<QString, int> tags;
        const auto collect = [&](const auto &self, const qv::StatusMenu &items) -> void {
            for (const qv::StatusMenuItem &item : items) {
                if (item.tag >= 0) {
                    EXPECT_TRUE(tags.emplace(item.title, item.tag).second) << item.title.toStdString();
                }
                self(self, item.submenu);
            }
        };
        collect(collect, menu.items());
        std::set<int> distinct;
        for (const auto &[title, tag] : tags) {
            EXPECT_TRUE(distinct.insert(tag).second) << "tag " << tag << " of " << title.toStdString();
        }
        return tags;
    };
    QList<BounceJobStatus> bouncing = doneThen(1, 3);
    bouncing[1] = Kind::bouncing;
    const std::map<QString, int> idle = tagsByTitle(MenuBarMenu(OrchestratorState::idle, {}, templates(2)));
    const std::map<QString, int> active =
        tagsByTitle(MenuBarMenu(OrchestratorState::awaitingFile, queue(bouncing), templates(7)));

    for (const QString title : {"Open Quaverlay", "Template 1", "Template 2"}) {
        ASSERT_TRUE(idle.count(title) && active.count(title)) << title.toStdString();
        EXPECT_EQ(idle.at(title), active.at(title)) << title.toStdString();
    }
    EXPECT_NE(idle.at(QStringLiteral("Quit Quaverlay")),
              active.at(QStringLiteral("Quit Quaverlay (will cancel bounce)")))
        << "a quit that asks first is another item";
    EXPECT_TRUE(active.count(QStringLiteral("Stop")));
}
