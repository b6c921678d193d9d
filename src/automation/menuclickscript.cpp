#include "automation/menuclickscript.h"

#include "automation/scriptstring.h"

namespace qv {

QString MenuClickScript::forPath(const QStringList &path)
{
    if (path.size() < 2) {
        return QString();
    }
    QString script = QStringLiteral("tell application \"System Events\"\n"
                                    "    tell process \"Logic Pro\"\n"
                                    "        tell menu bar 1\n");
    QString reference = QStringLiteral("menu bar item ") + ScriptString::quoted(path.first());
    script += QStringLiteral("            click ") + reference + QLatin1Char('\n');
    for (qsizetype index = 1; index < path.size(); ++index) {
        reference = QStringLiteral("menu item ") + ScriptString::quoted(path[index]) + QStringLiteral(" of menu of ") + reference;
        script += QStringLiteral("            click ") + reference + QLatin1Char('\n');
    }
    return script + QStringLiteral("        end tell\n    end tell\nend tell");
}

} // namespace qv
