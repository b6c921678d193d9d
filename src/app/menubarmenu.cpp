#include "app/menubarmenu.h"

#include "ui/plaintext.h"

#include <algorithm>

namespace qv {

namespace {

constexpr QChar kLeftToRightIsolate(0x2066);
constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopIsolate(0x2069);

StatusMenuItem label(const QString &title)
{
    StatusMenuItem item;
    item.title = title;
    item.enabled = false;
    return item;
}

qsizetype doneCount(const QList<BounceJob> &queue)
{
    return std::count_if(queue.begin(), queue.end(),
                         [](const BounceJob &job) { return job.status.kind() == BounceJobStatus::Kind::done; });
}

// A group name as the bouncing line holds it, within an isolate's opener and
// closers where it needs one.
struct IsolatedName {
    QString shown;
    QString opener;
    QString closers;
};

// Isolated, a right-to-left name, or one with an override of its own, never
// draws the count after it into its run: the name reads in its own direction
// and the line in its own. Only invisible controls are added: a closer for an
// isolate the name leaves open, and an opener for a closer of its own that
// would end the line's isolate early.
IsolatedName isolatedName(const QString &name)
{
    if (!needsIsolates(name)) {
        return {name, {}, {}};
    }
    IsolatedName isolated{{}, kFirstStrongIsolate, {}};
    qsizetype open = 0;
    for (const QChar c : name) {
        switch (c.direction()) {
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
            ++open;
            break;
        case QChar::DirPDI:
            if (open == 0) {
                isolated.shown.append(kLeftToRightIsolate);
            } else {
                --open;
            }
            break;
        default:
            break;
        }
        isolated.shown.append(c);
    }
    isolated.closers = QString(open + 1, kPopIsolate);
    return isolated;
}

} // namespace

MenuBarMenu::MenuBarMenu(OrchestratorState lastState, const QList<BounceJob> &lastQueue, const QList<Session> &templates)
{
    const bool active = isActive(lastState);
    m_items.push_back(label(QStringLiteral("Quaverlay")));
    m_items.push_back(StatusMenuItem::separator());

    const std::optional<BounceJob> job = active ? currentJob(lastQueue) : std::nullopt;
    if (job) {
        const IsolatedName name = isolatedName(job->stemGroup.name);
        const QString before = QStringLiteral("Bouncing: ") + name.opener;
        StatusMenuItem bouncing = label(before + name.shown + name.closers
                                        + QStringLiteral(" (%1/%2)").arg(doneCount(lastQueue) + 1).arg(lastQueue.size()));
        // A long name gives way before the count does.
        bouncing.shortenableFrom = before.size();
        bouncing.shortenableLength = name.shown.size();
        m_items.push_back(std::move(bouncing));
        m_items.push_back(label(progressBar(lastQueue)));
        m_items.push_back(StatusMenuItem::separator());
        m_items.push_back(command(QStringLiteral("Stop"), {Command::stopBounce, {}}));
        m_items.push_back(StatusMenuItem::separator());
    }

    m_items.push_back(command(QStringLiteral("Open Quaverlay"), {Command::openMainWindow, {}}));

    StatusMenuItem recent;
    recent.kind = StatusMenuItem::Kind::submenu;
    recent.title = QStringLiteral("Recent Templates");
    const QList<Session> recentTemplates = templates.mid(0, kMaxTemplates);
    for (qsizetype row = 0; row < recentTemplates.size(); ++row) {
        StatusMenuItem entry =
            command(recentTemplates[row].name, {Command::loadTemplate, recentTemplates[row]}, int(row));
        entry.shortenableLength = entry.title.size();
        recent.submenu.push_back(std::move(entry));
    }
    if (templates.isEmpty()) {
        recent.submenu.push_back(label(QStringLiteral("No recent templates")));
    }
    m_items.push_back(std::move(recent));
    m_items.push_back(StatusMenuItem::separator());

    StatusMenuItem quit = active ? command(QStringLiteral("Quit Quaverlay (will cancel bounce)"),
                                           {Command::quitWithConfirmation, {}})
                                 : command(QStringLiteral("Quit Quaverlay"), {Command::quitApp, {}});
    quit.shortcut = QStringLiteral("Ctrl+Q");
    m_items.push_back(std::move(quit));
}

bool MenuBarMenu::isActive(OrchestratorState state)
{
    return state != OrchestratorState::idle && state != OrchestratorState::preflight;
}

std::optional<BounceJob> MenuBarMenu::currentJob(const QList<BounceJob> &queue)
{
    for (const BounceJob &job : queue) {
        if (job.status.isUnderWay()) {
            return job;
        }
    }
    return std::nullopt;
}

QString MenuBarMenu::progressBar(const QList<BounceJob> &queue)
{
    const double fraction = queue.isEmpty() ? 0.0 : double(doneCount(queue)) / double(queue.size());
    // Both products on the fraction itself: 29 of 100 reads 28%, as 100 * 0.29 is just below 29.
    const int filled = int(kBarCells * fraction);
    const int percent = int(100 * fraction);
    return QString(filled, QChar(0x2588)) + QString(kBarCells - filled, QChar(0x2591))
           + QStringLiteral("  %1%").arg(percent);
}

std::optional<MenuBarMenu::Choice> MenuBarMenu::choice(int tag) const
{
    const auto found = m_choices.find(tag);
    if (found == m_choices.end()) {
        return std::nullopt;
    }
    return found->second;
}

StatusMenuItem MenuBarMenu::command(const QString &title, Choice choice, int templateRow)
{
    StatusMenuItem item;
    item.title = title;
    item.tag = int(choice.command) + templateRow;
    m_choices.emplace(item.tag, std::move(choice));
    return item;
}

} // namespace qv
