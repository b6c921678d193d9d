#include "platform/sim/simsystemeventsscripts.h"

#include "platform/sim/simmacos.h"
#include "platform/sim/simmenubar.h"
#include "platform/axnames.h"

namespace qv {

namespace {

const QString kClick = QStringLiteral("            click ");

ScriptRun noSuchObject(const QString &what)
{
    return ScriptRun::failed(SimSystemEventsScripts::kNoSuchObject,
                             QStringLiteral("System Events got an error: Can’t get %1.").arg(what));
}

// A menu reference as the click lines write it, read into its path of titles:
// menu bar item "A" is [A]; menu item "B" of menu of <reference to [A]> is [A, B].
// Titles are script strings, with their escapes undone.
std::optional<QStringList> menuPath(const QString &reference)
{
    const QString barItem = QStringLiteral("menu bar item ");
    const QString menuItem = QStringLiteral("menu item ");
    const QString ofMenuOf = QStringLiteral(" of menu of ");
    if (reference.startsWith(barItem)) {
        const auto title = SimScript::stringLiteral(reference, barItem.size());
        return title && title->end == reference.size() ? std::optional(QStringList{title->text}) : std::nullopt;
    }
    if (!reference.startsWith(menuItem)) {
        return std::nullopt;
    }
    const auto title = SimScript::stringLiteral(reference, menuItem.size());
    if (!title || reference.mid(title->end, ofMenuOf.size()) != ofMenuOf) {
        return std::nullopt;
    }
    auto path = menuPath(reference.mid(title->end + ofMenuOf.size()));
    if (path) {
        path->append(title->text);
    }
    return path;
}

} // namespace

SimSystemEventsScripts::SimSystemEventsScripts(SimMacOS &mac)
    : m_mac(mac)
{
}

std::optional<ScriptRun> SimSystemEventsScripts::run(const SimScript &script)
{
    if (script.target() != QStringLiteral("System Events")) {
        return std::nullopt;
    }
    if (auto outcome = firstProcessName(script)) {
        return outcome;
    }
    if (auto outcome = firstMenuBarItemName(script)) {
        return outcome;
    }
    return menuClick(script);
}

std::optional<ScriptRun> SimSystemEventsScripts::firstProcessName(const SimScript &script) const
{
    if (script.source() != QStringLiteral("tell application \"System Events\"\n    return name of first process\nend tell")) {
        return std::nullopt;
    }
    const std::vector<SimApplication> applications = m_mac.applications();
    return ScriptRun::succeeded(applications.empty() ? QString() : applications.front().info.name);
}

std::optional<QString> SimSystemEventsScripts::processName(const SimScript &script) const
{
    const QStringList &lines = script.lines();
    if (lines.size() < 5 || lines[lines.size() - 2] != QStringLiteral("    end tell") || lines.last() != QStringLiteral("end tell")) {
        return std::nullopt;
    }
    return SimScript::quotedArgument(lines[1], QStringLiteral("    tell process \""));
}

SimApplication *SimSystemEventsScripts::process(const QString &name)
{
    for (const SimApplication &application : m_mac.applications()) {
        if (application.info.name == name) {
            return m_mac.application(application.info.pid);
        }
    }
    return nullptr;
}

std::optional<ScriptRun> SimSystemEventsScripts::firstMenuBarItemName(const SimScript &script)
{
    const auto name = processName(script);
    if (!name || script.lines().size() != 5
        || script.lines()[2] != QStringLiteral("        return name of first menu bar item of menu bar 1")) {
        return std::nullopt;
    }
    const SimApplication *application = process(*name);
    if (!application) {
        return noSuchObject(QStringLiteral("process \"%1\"").arg(*name));
    }
    const SimNode *bar = SimMenuBar::of(m_mac.tree(), application->node);
    const SimNode *first = bar && !bar->children().empty() ? m_mac.tree().find(bar->children().front()) : nullptr;
    if (!first) {
        return noSuchObject(QStringLiteral("menu bar item 1 of menu bar 1 of process \"%1\"").arg(*name));
    }
    return ScriptRun::succeeded(first->text(ax::title));
}

std::optional<ScriptRun> SimSystemEventsScripts::menuClick(const SimScript &script)
{
    const auto name = processName(script);
    const QStringList &lines = script.lines();
    if (!name || lines.size() < 7 || lines[2] != QStringLiteral("        tell menu bar 1")
        || lines[lines.size() - 3] != QStringLiteral("        end tell")) {
        return std::nullopt;
    }
    std::vector<QStringList> clicks;
    for (qsizetype index = 3; index < lines.size() - 3; ++index) {
        const auto path = lines[index].startsWith(kClick) ? menuPath(lines[index].mid(kClick.size())) : std::nullopt;
        if (!path) {
            return std::nullopt;
        }
        clicks.push_back(*path);
    }
    const SimApplication *application = process(*name);
    if (!application) {
        return noSuchObject(QStringLiteral("process \"%1\"").arg(*name));
    }
    const quint64 root = application->node;
    for (const QStringList &path : clicks) {
        SimNode *item = SimMenuBar::item(m_mac.tree(), root, path);
        if (!item) {
            return noSuchObject(QStringLiteral("menu item \"%1\"").arg(path.last()));
        }
        item->perform(ax::press);
    }
    return ScriptRun::succeeded(std::nullopt);
}

} // namespace qv
