#pragma once

#include <QStringList>

namespace qv {

// The System Events script that clicks Logic Pro's menu items along a path of
// titles: the menu bar item, then each item of the menu opened before it. The
// titles are written as script strings (ScriptString), escaped.
class MenuClickScript {
public:
    // The script for the path; the empty text for fewer than two titles, as
    // clicking a menu bar item alone bounces nothing.
    static QString forPath(const QStringList &path);
};

} // namespace qv
