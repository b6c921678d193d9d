#pragma once

#include "platform/statusmenuitem.h"

#include <QStringList>

namespace qv::test {

// A status menu as text: "---" for a separator, " (off)" after a disabled
// item, a submenu's items indented under it.
inline void appendMenuLines(const StatusMenu &menu, const QString &indent, QStringList &lines)
{
    for (const StatusMenuItem &item : menu) {
        if (item.kind == StatusMenuItem::Kind::separator) {
            lines.append(indent + QStringLiteral("---"));
            continue;
        }
        lines.append(indent + item.title + (item.enabled ? QString() : QStringLiteral(" (off)")));
        appendMenuLines(item.submenu, indent + QStringLiteral("  "), lines);
    }
}

inline QStringList menuLines(const StatusMenu &menu)
{
    QStringList lines;
    appendMenuLines(menu, QString(), lines);
    return lines;
}

} // namespace qv::test
