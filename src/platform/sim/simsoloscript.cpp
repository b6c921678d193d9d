#include "platform/sim/simsoloscript.h"

#include "platform/axnames.h"
#include "platform/sim/simmacos.h"
#include "platform/sim/simsystemeventsscripts.h"

#include <array>

namespace qv {

namespace {

const QString kNamesLine = QStringLiteral("        set targetNames to {");
const QString kWantLine = QStringLiteral("        set wantSolo to ");
constexpr qsizetype kNamesIndex = 26;
constexpr qsizetype kWantIndex = 27;
constexpr qsizetype kProcessIndex = 1;

// The script's lines; the process line and the two parametrised ones are read apart.
const std::array<const char *, 46> kLines = {
    "tell application \"System Events\"",
    nullptr,
    "        set lq to (character id 8220)",
    "        set rq to (character id 8221)",
    "        set tracksWin to missing value",
    "        repeat with w in every window",
    "            if title of w contains \"- Tracks\" then",
    "                set tracksWin to w",
    "                exit repeat",
    "            end if",
    "        end repeat",
    "        if tracksWin is missing value then error \"Cannot find Tracks window\"",
    "        set mainGroup to missing value",
    "        repeat with g in every UI element of tracksWin",
    "            if description of g is \"group\" then",
    "                set mainGroup to g",
    "                exit repeat",
    "            end if",
    "        end repeat",
    "        if mainGroup is missing value then error \"Cannot find main group in Tracks window\"",
    "        set tracksArea to UI element 2 of mainGroup",
    "        set outerSplit to UI element 1 of tracksArea",
    "        set innerSplit to UI element 2 of outerSplit",
    "        set headerScroll to UI element 1 of innerSplit",
    "        set tracksHeader to UI element 1 of headerScroll",
    "        set trackEls to every UI element of tracksHeader",
    nullptr,
    nullptr,
    "        repeat with tn in targetNames",
    "            repeat with el in trackEls",
    "                if description of el contains (lq & tn & rq) then",
    "                    try",
    "                        set soloBtn to first checkbox of el whose description is \"Solo\"",
    "                        set curVal to value of soloBtn as integer",
    "                        if wantSolo is 1 and curVal is 0 then",
    "                            click soloBtn",
    "                        else if wantSolo is 0 and curVal is not 0 then",
    "                            click soloBtn",
    "                        end if",
    "                        delay 0.05",
    "                    end try",
    "                end if",
    "            end repeat",
    "        end repeat",
    "    end tell",
    "end tell",
};

// The path of UI element numbers from the main group down to the "Tracks header".
constexpr std::array<int, 5> kHeaderPath = {2, 1, 2, 1, 1};

ScriptRun scriptError(qint64 number, const QString &message)
{
    return ScriptRun::failed(number, QStringLiteral("System Events got an error: ") + message);
}

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

SimSoloScript::SimSoloScript(SimMacOS &mac)
    : m_mac(mac)
{
}

std::optional<QStringList> SimSoloScript::stringList(const QString &text)
{
    if (!text.startsWith(QLatin1Char('{')) || !text.endsWith(QLatin1Char('}'))) {
        return std::nullopt;
    }
    QStringList strings;
    const QString inner = text.mid(1, text.size() - 2);
    qsizetype at = 0;
    while (at < inner.size()) {
        if (!strings.isEmpty()) {
            if (!inner.mid(at).startsWith(QStringLiteral(", "))) {
                return std::nullopt;
            }
            at += 2;
        }
        const auto string = SimScript::stringLiteral(inner, at);
        if (!string) {
            return std::nullopt;
        }
        at = string->end;
        strings.append(string->text);
    }
    return strings;
}

std::optional<ScriptRun> SimSoloScript::run(const SimScript &script)
{
    const QStringList &lines = script.lines();
    if (lines.size() != qsizetype(kLines.size())) {
        return std::nullopt;
    }
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (kLines[std::size_t(index)] && lines[index] != QString::fromUtf8(kLines[std::size_t(index)])) {
            return std::nullopt;
        }
    }
    const auto process = SimScript::quotedArgument(lines[kProcessIndex], QStringLiteral("    tell process \""));
    const auto names = lines[kNamesIndex].startsWith(kNamesLine)
        ? stringList(lines[kNamesIndex].mid(kNamesLine.size() - 1))
        : std::nullopt;
    const QString want = lines[kWantIndex].mid(kWantLine.size());
    if (!process || !names || !lines[kWantIndex].startsWith(kWantLine)
        || (want != QStringLiteral("1") && want != QStringLiteral("0"))) {
        return std::nullopt;
    }
    return solo(*process, *names, want == QStringLiteral("1"));
}

std::vector<SimNode *> SimSoloScript::elements(const SimNode &node) const
{
    std::vector<SimNode *> result;
    for (const quint64 child : node.children()) {
        result.push_back(m_mac.tree().find(child));
    }
    return result;
}

std::optional<quint64> SimSoloScript::tracksWindow(const SimNode &application) const
{
    for (const SimNode *element : elements(application)) {
        if (element->text(ax::role) == ax::windowRole
            && element->text(ax::title).contains(QStringLiteral("- Tracks"), Qt::CaseInsensitive)) {
            return element->id();
        }
    }
    return std::nullopt;
}

ScriptRun SimSoloScript::solo(const QString &process, const QStringList &names, bool wanted)
{
    const SimApplication *application = nullptr;
    for (const SimApplication &running : m_mac.applications()) {
        if (running.info.name == process) {
            application = m_mac.application(running.info.pid);
            break;
        }
    }
    if (!application) {
        return scriptError(SimSystemEventsScripts::kNoSuchObject, QStringLiteral("Can’t get process \"%1\".").arg(process));
    }
    const auto window = tracksWindow(*m_mac.tree().find(application->node));
    if (!window) {
        return ScriptRun::failed(kScriptError, QStringLiteral("Cannot find Tracks window"));
    }
    const SimNode *current = nullptr;
    for (const SimNode *element : elements(*m_mac.tree().find(*window))) {
        if (sameText(element->text(ax::description), QStringLiteral("group"))) {
            current = element;
            break;
        }
    }
    if (!current) {
        return ScriptRun::failed(kScriptError, QStringLiteral("Cannot find main group in Tracks window"));
    }
    for (const int number : kHeaderPath) {
        const std::vector<SimNode *> children = elements(*current);
        if (number > int(children.size())) {
            return scriptError(kInvalidIndex, QStringLiteral("Can’t get UI element %1. Invalid index.").arg(number));
        }
        current = children[std::size_t(number - 1)];
    }
    const std::vector<SimNode *> rows = elements(*current);
    for (const QString &name : names) {
        const QString quoted = QStringLiteral("“") + name + QStringLiteral("”");
        for (SimNode *row : rows) {
            if (!row->text(ax::description).contains(quoted, Qt::CaseInsensitive)) {
                continue;
            }
            // Errors inside the row (no checkbox, no integer value) are swallowed.
            for (SimNode *child : elements(*row)) {
                if (child->text(ax::role) != ax::checkBoxRole
                    || !sameText(child->text(ax::description), QStringLiteral("Solo"))) {
                    continue;
                }
                const AXValue state = child->value(ax::value);
                const qint64 *value = axValueAs<qint64>(state);
                if (value && (wanted ? *value == 0 : *value != 0)) {
                    child->perform(ax::press);
                }
                break;
            }
        }
    }
    return ScriptRun::succeeded(std::nullopt);
}

} // namespace qv
