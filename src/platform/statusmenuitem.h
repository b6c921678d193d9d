#pragma once

#include <QString>

#include <vector>

namespace qv {

// One line of a status item's menu. Titles are plain text: a backend shows
// them as they are, whatever characters they hold.
struct StatusMenuItem {
    enum class Kind { command, separator, submenu };

    Kind kind = Kind::command;
    QString title;
    bool enabled = true;
    // The key that chooses the item while its menu is open, in portable text
    // form ("Ctrl+Q"); empty for none.
    QString shortcut;
    // Reported to the chosen-item callback; -1 for items that do nothing. A
    // command with the same tag in the next menu is the same item, changed in
    // place where its menu is open.
    int tag = -1;
    std::vector<StatusMenuItem> submenu;
    // The part of the title that gives way to an ellipsis where the menu would
    // be wider than its screen (a name within a line); none when its length is 0.
    qsizetype shortenableFrom = 0;
    qsizetype shortenableLength = 0;

    static StatusMenuItem separator() { return {Kind::separator, {}, false, {}, -1, {}}; }
    friend bool operator==(const StatusMenuItem &, const StatusMenuItem &) = default;
};

using StatusMenu = std::vector<StatusMenuItem>;

} // namespace qv
