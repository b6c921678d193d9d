#include "platform/sim/simmenubar.h"

#include "platform/axnames.h"
#include "platform/sim/simelementtree.h"

namespace qv {

namespace {


void addItems(SimElementTree &tree, ProcessId pid, quint64 parent, const std::vector<SimMenu> &items)
{
    if (items.empty()) {
        return;
    }
    const quint64 menu = tree.create(pid, ax::menuRole, parent).id();
    for (const SimMenu &entry : items) {
        SimNode &item = tree.create(pid, ax::menuItemRole, menu);
        item.set(ax::title, entry.title).set(ax::enabled, true).addAction(ax::press);
        addItems(tree, pid, item.id(), entry.items);
    }
}

SimNode *childWithRole(SimElementTree &tree, const SimNode &parent, const QString &role, const QString &title = {})
{
    for (const quint64 id : parent.children()) {
        SimNode *child = tree.find(id);
        if (child->text(ax::role) == role && (title.isNull() || child->text(ax::title) == title)) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

SimNode &SimMenuBar::build(SimElementTree &tree, ProcessId pid, quint64 applicationNode,
                           const std::vector<SimMenu> &menus)
{
    SimNode &bar = tree.create(pid, ax::menuBarRole, applicationNode);
    for (const SimMenu &menu : menus) {
        SimNode &item = tree.create(pid, ax::menuBarItemRole, bar.id());
        item.set(ax::title, menu.title).addAction(ax::press);
        addItems(tree, pid, item.id(), menu.items);
    }
    return bar;
}

SimNode *SimMenuBar::of(SimElementTree &tree, quint64 applicationNode)
{
    const SimNode *application = tree.find(applicationNode);
    return application ? childWithRole(tree, *application, ax::menuBarRole) : nullptr;
}

SimNode *SimMenuBar::item(SimElementTree &tree, quint64 applicationNode, const QStringList &path)
{
    SimNode *current = of(tree, applicationNode);
    for (qsizetype index = 0; current && index < path.size(); ++index) {
        if (index == 0) {
            current = childWithRole(tree, *current, ax::menuBarItemRole, path[index]);
            continue;
        }
        SimNode *menu = childWithRole(tree, *current, ax::menuRole);
        current = menu ? childWithRole(tree, *menu, ax::menuItemRole, path[index]) : nullptr;
    }
    return current;
}

} // namespace qv
