#include "platform/sim/simsheetconfirmscript.h"

#include "platform/sim/simmacos.h"
#include "platform/axnames.h"

namespace qv {

namespace {

using namespace std::chrono_literals;

const QStringList kBody{
    QStringLiteral("        set theSheet to first sheet of front window"),
    QStringLiteral("        set theField to first text field of theSheet"),
    QStringLiteral("        click theField"),
    QStringLiteral("        delay 0.1"),
    QStringLiteral("        keystroke return"),
    QStringLiteral("    end tell"),
    QStringLiteral("end tell"),
};

// The first direct child with the role, or null.
const SimNode *firstChild(const SimElementTree &tree, const SimNode &parent, const QString &role)
{
    for (const quint64 id : parent.children()) {
        const SimNode *child = tree.find(id);
        if (child->text(ax::role) == role) {
            return child;
        }
    }
    return nullptr;
}

ScriptRun invalidIndex(const QString &what)
{
    return ScriptRun::failed(SimSheetConfirmScript::kInvalidIndex,
                             QStringLiteral("System Events got an error: Can’t get %1. Invalid index.").arg(what));
}

} // namespace

SimSheetConfirmScript::SimSheetConfirmScript(SimMacOS &mac)
    : m_mac(mac)
{
}

std::optional<ScriptRun> SimSheetConfirmScript::run(const SimScript &script)
{
    const QStringList &lines = script.lines();
    if (script.target() != QStringLiteral("System Events") || lines.size() != kBody.size() + 2
        || lines.mid(2) != kBody) {
        return std::nullopt;
    }
    const auto name = SimScript::quotedArgument(lines[1], QStringLiteral("    tell process \""));
    if (!name) {
        return std::nullopt;
    }
    const SimApplication *application = nullptr;
    for (const SimApplication &candidate : m_mac.applications()) {
        if (candidate.info.name == *name) {
            application = m_mac.application(candidate.info.pid);
            break;
        }
    }
    if (!application) {
        return ScriptRun::failed(kNoSuchObject,
                                 QStringLiteral("System Events got an error: Can’t get process \"%1\".").arg(*name));
    }
    const SimElementTree &tree = m_mac.tree();
    const QString process = QStringLiteral("process \"%1\"").arg(*name);
    const SimNode *window = firstChild(tree, *tree.find(application->node), ax::windowRole);
    if (!window) {
        return invalidIndex(QStringLiteral("window 1 of ") + process);
    }
    const SimNode *sheet = firstChild(tree, *window, ax::sheetRole);
    if (!sheet) {
        return invalidIndex(QStringLiteral("sheet 1 of window 1 of ") + process);
    }
    const SimNode *field = firstChild(tree, *sheet, ax::textFieldRole);
    if (!field) {
        return invalidIndex(QStringLiteral("text field 1 of sheet 1 of window 1 of ") + process);
    }
    m_mac.tree().find(field->id())->perform(ax::press);
    // The delay passes on the clock; the script's caller does not wait for it.
    m_mac.after(100ms, [this] {
        m_mac.eventPoster().postToSystem(KeyEvent{kReturnKey, true, 0});
        m_mac.eventPoster().postToSystem(KeyEvent{kReturnKey, false, 0});
    });
    return ScriptRun::succeeded(std::nullopt);
}

} // namespace qv
