#pragma once

#include "platform/statusmenuitem.h"

#include <functional>

namespace qv {

// An item in the desktop's status area (the menu bar on macOS, the system
// tray here) with an icon and a menu. GUI thread only.
class StatusItem {
public:
    virtual ~StatusItem() = default;

    // Whether the desktop has a status area to show the item in; without one
    // the item keeps its icon and menu but shows nothing.
    virtual bool isAvailable() const = 0;
    // symbol names the picture ("music.note.list"); the description is what
    // assistive technology reads for the item.
    virtual void setIcon(const QString &symbol, const QString &accessibilityDescription) = 0;
    // Shows this menu in place of the one before. An open menu changes in
    // place while its rows stay, each item keeping its place under the
    // pointer; when rows come or go, which would move the others, it closes.
    virtual void setMenu(const StatusMenu &menu) = 0;
    // Called with the tag of the item the user chose.
    virtual void setChosenCallback(std::function<void(int tag)> chosen) = 0;
};

} // namespace qv
