#pragma once

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QStringList>

namespace qv::test {

// Opens the menu as a click on a tray's icon there does; whether it shows.
inline bool openAt(QMenu &menu, const QPoint &icon)
{
    QCursor::setPos(icon);
    menu.popup(icon);
    return menu.isVisible();
}

// The action of that title in the menu or its submenus; null when none.
inline QAction *findAction(const QMenu &menu, const QString &title)
{
    for (QAction *action : menu.actions()) {
        if (action->text() == title) {
            return action;
        }
        if (action->menu()) {
            if (QAction *inner = findAction(*action->menu(), title)) {
                return inner;
            }
        }
    }
    return nullptr;
}

// A shown menu as the lines of the status menu it shows: "---" for a
// separator, " (off)" after a disabled item, a submenu's items indented under
// it, each title as it reads (a doubled "&" is one).
inline void appendMenuLines(const QMenu &menu, const QString &indent, QStringList &lines)
{
    for (const QAction *action : menu.actions()) {
        if (action->isSeparator()) {
            lines.append(indent + QStringLiteral("---"));
            continue;
        }
        lines.append(indent + QString(action->text()).replace(QStringLiteral("&&"), QStringLiteral("&"))
                     + (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
        if (action->menu()) {
            appendMenuLines(*action->menu(), indent + QStringLiteral("  "), lines);
        }
    }
}

inline QStringList menuLines(const QMenu &menu)
{
    QStringList lines;
    appendMenuLines(menu, QString(), lines);
    return lines;
}

} // namespace qv::test
