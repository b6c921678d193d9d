#pragma once

#include <QStringList>

namespace qv {

// The System Events script that clicks Logic Pro's menu items along a path of
// titles: the menu bar item, then each item of the menu opened before it.
class MenuClickScript {
public:
    // The script for the path; the empty text for fewer than two titles, as
    // clicking a menu bar item alone bounces nothing.
    static QString forPath(const QStringList &path);
    // The title as the inside of a script string: backslashes doubled, then a
    // backslash before each quotation mark. The titles come from a downloaded
    // matrix and must not be able to end the string and add script.
    static QString escaped(const QString &title);
};

} // namespace qv
