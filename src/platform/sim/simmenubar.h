#pragma once

#include "platform/processid.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qv {

class SimElementTree;
class SimNode;

// One menu title and what it holds: menu items, which may hold submenus.
struct SimMenu {
    QString title;
    std::vector<SimMenu> items;
};

// An application's menu bar in the accessibility tree: an "AXMenuBar" whose
// "AXMenuBarItem"s each hold an "AXMenu" of "AXMenuItem"s, which may hold a
// submenu in turn. Every item can be pressed ("AXPress"); an application gives
// an item its behaviour by replacing that action.
class SimMenuBar {
public:
    static SimNode &build(SimElementTree &tree, ProcessId pid, quint64 applicationNode,
                          const std::vector<SimMenu> &menus);
    // The application's menu bar, or null.
    static SimNode *of(SimElementTree &tree, quint64 applicationNode);
    // The item at the path of titles (a menu bar item, then items of its menu
    // and submenus), or null when a title is not there.
    static SimNode *item(SimElementTree &tree, quint64 applicationNode, const QStringList &path);
};

} // namespace qv
