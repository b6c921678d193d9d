#include "automation/solocontrol.h"

#include "automation/accessibilitycontroller.h"
#include "automation/applescriptbridge.h"
#include "automation/debuglog.h"
#include "automation/geometryformat.h"
#include "automation/logformat.h"
#include "automation/logicpro.h"
#include "automation/scriptstring.h"
#include "automation/tracklistreader.h"
#include "model/namematch.h"
#include "platform/axnames.h"
#include "platform/clock.h"
#include "platform/workspace.h"

#include <QSet>

#include <algorithm>

namespace qv {

namespace {

using namespace std::chrono_literals;

const QString kSolo = QStringLiteral("Solo");

constexpr auto kAfterActivation = 100ms;
constexpr auto kFrontmostPollInterval = 100ms;
constexpr int kFrontmostPolls = 19;
constexpr int kNeverFrontmostMs = 2000;
constexpr auto kAfterClick = 50ms;
constexpr auto kAfterClearPass = 150ms;
constexpr auto kBeforeVerifying = 600ms;
constexpr auto kAfterScript = 300ms;
constexpr int kClearPasses = 3;

// Ascending by Unicode code points, joined with ", ".
QString sortedList(QStringList names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.toUcs4() < b.toUcs4(); });
    return names.join(QStringLiteral(", "));
}

} // namespace

QStringList SoloControl::namesOf(const std::vector<NamedElement> &elements)
{
    QStringList names;
    for (const NamedElement &element : elements) {
        names.append(element.name);
    }
    return names;
}

SoloControl::SoloControl(AccessibilityController &controller)
    : m_controller(controller)
    , m_scroller(controller)
{
}

std::unordered_map<QString, SoloControl::CheckBox> SoloControl::findCheckBoxes(const AXElement &element,
                                                                               const QStringList &descriptions) const
{
    const ElementReader &reader = m_controller.reader();
    std::unordered_map<QString, CheckBox> found;
    for (const AXElement &child : reader.children(element)) {
        if (found.size() == std::size_t(descriptions.size())) {
            break;
        }
        const AttributeValues values = reader.attributes(child, {ax::role, ax::description, ax::value});
        const auto description = values.optionalString(ax::description);
        if (values.optionalString(ax::role) == ax::checkBoxRole && description && descriptions.contains(*description)) {
            found.try_emplace(*description, CheckBox{child, values.integer(ax::value)});
        }
    }
    return found;
}

std::optional<SoloControl::CheckBox> SoloControl::soloCheckBox(const AXElement &row) const
{
    auto &cache = m_controller.cachedSoloCheckBoxes();
    if (const auto cached = cache.find(row); cached != cache.end()) {
        const AXResult<AXValue> state = m_controller.accessibility().copyAttribute(cached->second, ax::value);
        if (state.error != AXError::InvalidUIElement) {
            const qint64 *value = state.ok() ? axValueAs<qint64>(state.value) : nullptr;
            return CheckBox{cached->second, value ? std::optional(*value) : std::nullopt};
        }
        cache.erase(cached);
    }
    const auto found = findCheckBoxes(row, {kSolo});
    if (found.empty()) {
        return std::nullopt;
    }
    const CheckBox &solo = found.begin()->second;
    cache.insert_or_assign(row, solo.element);
    return solo;
}

std::optional<QString> SoloControl::rowTrackName(const AXElement &row) const
{
    const auto description = m_controller.reader().optionalString(ax::description, row);
    return description ? TrackListReader::quotedName(*description) : std::nullopt;
}

std::optional<qint64> SoloControl::checkBoxState(const AXElement &checkBox) const
{
    return m_controller.reader().integerAttribute(ax::value, checkBox);
}

std::optional<AXElementList> SoloControl::rows(const TrackListScroller::TracksHeader &header) const
{
    return header.values.optionalElementList(ax::children);
}

std::optional<AXElementList> SoloControl::rowsAgain(const AXElement &application, const AXElement &header) const
{
    if (const auto found = m_scroller.tracksHeader(application, {ax::children})) {
        return rows(*found);
    }
    return m_controller.reader().optionalElementList(ax::children, header);
}

void SoloControl::postClick(const QPointF &point) const
{
    EventPoster &events = m_controller.eventPoster();
    events.postToSystem(MouseEvent{MouseEvent::Type::LeftMouseDown, point, 0});
    events.postToSystem(MouseEvent{MouseEvent::Type::LeftMouseUp, point, 0});
}

std::optional<std::vector<SoloControl::RowSolo>> SoloControl::soloStates(const std::optional<AXElementList> &rowList,
                                                                        const RowNames &names) const
{
    if (!rowList) {
        return std::nullopt;
    }
    std::vector<RowSolo> states;
    states.reserve(rowList->size());
    for (const AXElement &row : *rowList) {
        const auto known = names.find(row);
        const auto solo = soloCheckBox(row);
        states.push_back({row, known != names.end() ? known->second : rowTrackName(row), solo.has_value(),
                          solo ? solo->state : std::nullopt});
    }
    return states;
}

void SoloControl::dumpSoloStates(const std::optional<std::vector<RowSolo>> &states) const
{
    if (!states) {
        log(QStringLiteral("[AX-SOLO-STATES] No children found in Tracks header"));
        return;
    }
    log(QStringLiteral("[AX-SOLO-STATES] Scanning %1 layout items:").arg(states->size()));
    for (const RowSolo &state : *states) {
        if (state.name && state.hasSoloCheckBox) {
            log(QStringLiteral("[AX-SOLO-STATES]   '%1' solo=%2").arg(*state.name, QString::number(state.solo.value_or(-1))));
        }
    }
}

int SoloControl::bringLogicToFront(ProcessId pid) const
{
    Workspace &workspace = m_controller.workspace();
    Clock &clock = m_controller.clock();
    workspace.activate(pid, Workspace::ActivateIgnoringOtherApps);
    clock.sleepFor(kAfterActivation);
    // Logic staying behind is no failure: the clicks go where its window is.
    for (int polls = 0;; ++polls) {
        const auto front = workspace.frontmostApplication();
        if (front && front->bundleIdentifier == LogicPro::bundleIdentifier) {
            return polls * int(std::chrono::milliseconds(kFrontmostPollInterval).count());
        }
        if (polls == kFrontmostPolls) {
            return kNeverFrontmostMs;
        }
        clock.sleepFor(kFrontmostPollInterval);
    }
}

void SoloControl::bringQuaverlayToFront() const
{
    Workspace &workspace = m_controller.workspace();
    workspace.activate(workspace.currentApplication().pid, Workspace::ActivateIgnoringOtherApps);
}

std::optional<QRectF> SoloControl::visibleFrame(const AXElement &application, const QString &label) const
{
    const auto windowFrame = m_scroller.tracksWindowFrame();
    log(label + QStringLiteral("tracks window frame: ")
        + (windowFrame ? GeometryFormat::rect(*windowFrame) : QStringLiteral("unknown")));
    if (!windowFrame) {
        return std::nullopt;
    }
    const QRectF visible = m_scroller.visibleTrackList(application, *windowFrame);
    log(label + QStringLiteral("visible track list: ") + GeometryFormat::rect(visible));
    return visible;
}

void SoloControl::clearAll() const
{
    const auto logic = m_controller.logic();
    if (!logic) {
        return;
    }
    const AXElement application = m_controller.accessibility().applicationElement(logic->pid);
    bringLogicToFront(logic->pid);
    for (int pass = 1; pass <= kClearPasses; ++pass) {
        const auto header = m_scroller.tracksHeader(application, {ax::children});
        if (!header) {
            log(QStringLiteral("[AX Solo] clearAll pass %1: no Tracks header found").arg(pass));
            return;
        }
        const auto rowList = rows(*header);
        if (!rowList) {
            break;
        }
        // Every soloed row counts, named or not, whatever group it belongs to.
        std::vector<NamedElement> soloed;
        for (const AXElement &row : *rowList) {
            const auto solo = soloCheckBox(row);
            if (solo && solo->state == 1) {
                soloed.push_back({rowTrackName(row).value_or(QStringLiteral("?")), solo->element});
            }
        }
        if (soloed.empty()) {
            log(QStringLiteral("[AX Solo] clearAll: nothing soloed (pass %1) — done").arg(pass));
            break;
        }
        log(QStringLiteral("[AX Solo] clearAll pass %1: clearing %2 soloed tracks: %3")
                .arg(QString::number(pass), QString::number(soloed.size()), LogFormat::quotedList(namesOf(soloed))));
        const auto frame = visibleFrame(application, QStringLiteral("[AX Solo] clearAll pass %1: ").arg(pass));
        for (const NamedElement &solo : soloed) {
            clearSolo(pass, solo, logic->pid, frame);
        }
        m_controller.clock().sleepFor(kAfterClearPass);
    }
    bringQuaverlayToFront();
    log(QStringLiteral("[AX Solo] clearAll: done"));
}

void SoloControl::clearSolo(int pass, const NamedElement &solo, ProcessId pid, const std::optional<QRectF> &frame) const
{
    const QString number = QString::number(pass);
    if (checkBoxState(solo.element) != 1) {
        log(QStringLiteral("[AX Solo] clearAll pass %1: '%2' already Solo=0, skipping").arg(number, solo.name));
        return;
    }
    if (frame) {
        m_scroller.scrollIntoView(solo.name, solo.element, pid, *frame);
    }
    const auto center = m_scroller.elementCenter(solo.element);
    if (!center) {
        log(QStringLiteral("[SOLO-SKIP] clearAll pass %1: '%2' — no screen position").arg(number, solo.name));
        return;
    }
    if (frame && !TrackListScroller::frameContains(*frame, *center)) {
        log(QStringLiteral("[SOLO-SKIP] clearAll pass %1: '%2' — %3 outside window %4 after scroll")
                .arg(number, solo.name, GeometryFormat::point(*center), GeometryFormat::rect(*frame)));
        return;
    }
    log(QStringLiteral("[AX Solo] clearAll pass %1: click '%2' at %3").arg(number, solo.name, GeometryFormat::point(*center)));
    postClick(*center);
    m_controller.clock().sleepFor(kAfterClick);
}

std::vector<SoloControl::NamedElement> SoloControl::selectTargets(const AXElementList &rowList,
                                                                 const QStringList &names, RowNames &read) const
{
    QSet<QString> requested;
    for (const QString &name : names) {
        requested.insert(nameKey(name));
    }
    std::vector<NamedElement> targets;
    const QString mute = QStringLiteral("Mute");
    const QString power = QStringLiteral("On/Off");
    for (const AXElement &row : rowList) {
        const auto name = rowTrackName(row);
        read.insert_or_assign(row, name);
        if (!name || !requested.contains(nameKey(*name))) {
            continue;
        }
        // A missing checkbox or an unreadable state never excludes a row.
        const auto checkBoxes = findCheckBoxes(row, {mute, power});
        const auto muted = checkBoxes.find(mute);
        if (muted != checkBoxes.end() && muted->second.state == 1) {
            log(QStringLiteral("[AX Solo] SKIP '%1' — muted (Mute=1), excluding from solo targets").arg(*name));
            continue;
        }
        const auto powered = checkBoxes.find(power);
        if (powered != checkBoxes.end() && powered->second.state == 0) {
            log(QStringLiteral("[AX Solo] SKIP '%1' — powered off (On/Off=0), excluding from solo targets").arg(*name));
            continue;
        }
        targets.push_back({*name, row});
    }
    return targets;
}

std::optional<BounceError> SoloControl::soloTracks(const QStringList &names, bool solo, AppleScriptBridge &bridge) const
{
    const auto logic = m_controller.logic();
    if (!logic) {
        log(QStringLiteral("[AX Solo] Logic Pro not running"));
        return BounceError::appleScriptFailed(QStringLiteral("Logic Pro not running"));
    }
    Accessibility &accessibility = m_controller.accessibility();
    const ProcessId pid = logic->pid;
    const AXElement application = accessibility.applicationElement(pid);
    if (accessibility.copyAttribute(application, ax::role).error == AXError::APIDisabled) {
        log(QStringLiteral("[AX Solo] AX permission denied (.apiDisabled)"));
        return BounceError(BounceError::Kind::automationPermissionDenied);
    }
    log(QStringLiteral("[AX Solo] Logic frontmost after %1ms").arg(bringLogicToFront(pid)));

    m_scroller.scrollToTop(pid);
    if (!m_scroller.waitForTrackListStable(application)) {
        log(QStringLiteral("[Scroll] first-row not stable after first attempt — retrying focus-click + Cmd+Up"));
        m_scroller.scrollToTop(pid);
        if (!m_scroller.waitForTrackListStable(application)) {
            log(QStringLiteral("[Scroll] ABORT: track list position did not stabilize within 3s"));
            return BounceError::soloFailed(QStringLiteral("track list did not stabilize after two Cmd+Up attempts"));
        }
    }

    const auto header = m_scroller.tracksHeader(application, {ax::children});
    if (!header) {
        log(QStringLiteral("[AX Solo] Could not find 'Tracks header' group in AX tree"));
        return BounceError::appleScriptFailed(QStringLiteral("Could not locate track header in AX tree"));
    }
    const auto rowList = rows(*header);
    if (!rowList) {
        // Rows that cannot be read match nothing: a solo request then fails
        // below rather than leaving every track audible in the bounce.
        log(QStringLiteral("[AX Solo] No children in Tracks header"));
    }
    RowNames rowNames;
    const std::vector<NamedElement> targets = selectTargets(rowList.value_or(AXElementList()), names, rowNames);
    log(QStringLiteral("[AX Solo] solo=%1 — %2/%3 matched: %4")
            .arg(solo ? QStringLiteral("true") : QStringLiteral("false"), QString::number(targets.size()),
                 QString::number(names.size()), LogFormat::quotedList(namesOf(targets))));
    if (targets.empty()) {
        if (!solo || names.isEmpty()) {
            return std::nullopt;
        }
        const QString requested = sortedList(names);
        log(QStringLiteral("[AX Solo] FAIL: 0/%1 tracks matched in AX tree — %2").arg(QString::number(names.size()), requested));
        return BounceError::soloFailed(QStringLiteral("tracks not found in Logic: ") + requested);
    }

    const auto frame = visibleFrame(application, QStringLiteral("[AX Solo] "));
    int clicks = 0;
    for (const NamedElement &target : targets) {
        clicks += handleTarget(target, solo, pid, frame) ? 1 : 0;
    }
    log(QStringLiteral("[AX Solo] dispatched %1 CGEvent clicks").arg(clicks));
    bringQuaverlayToFront();
    m_controller.clock().sleepFor(kBeforeVerifying);

    const auto states = soloStates(rowsAgain(application, header->element), rowNames);
    dumpSoloStates(states);
    if (!solo) {
        // Switching solos off is not verified.
        return std::nullopt;
    }
    return verify(application, header->element, rowNames, states, targets, bridge);
}

bool SoloControl::handleTarget(const NamedElement &target, bool solo, ProcessId pid,
                               const std::optional<QRectF> &frame) const
{
    const auto soloBox = soloCheckBox(target.element);
    if (!soloBox) {
        log(QStringLiteral("[AX Solo] no Solo checkbox for '%1'").arg(target.name));
        return false;
    }
    const AXElement *checkBox = &soloBox->element;
    const auto state = soloBox->state;
    const bool inWantedState = solo ? state && *state != 0 : !state || *state == 0;
    if (inWantedState) {
        log(QStringLiteral("[AX Solo] '%1' already in desired state (value=%2)")
                .arg(target.name, QString::number(state.value_or(0))));
        return false;
    }
    if (frame) {
        m_scroller.scrollIntoView(target.name, target.element, pid, *frame);
    }
    auto center = m_scroller.elementCenter(*checkBox);
    const QString noPosition = QStringLiteral("[SOLO-SKIP] '%1' — no screen position").arg(target.name);
    if (!center) {
        log(noPosition);
        return false;
    }
    if (frame && !TrackListScroller::frameContains(*frame, *center)) {
        log(QStringLiteral("[AX Solo] '%1' — point %2 outside window %3 — retrying position")
                .arg(target.name, GeometryFormat::point(*center), GeometryFormat::rect(*frame)));
        center = m_scroller.elementCenter(*checkBox);
        if (!center) {
            log(noPosition);
            return false;
        }
        if (!TrackListScroller::frameContains(*frame, *center)) {
            log(QStringLiteral("[SOLO-SKIP] '%1' — %2 outside window %3 after retry")
                    .arg(target.name, GeometryFormat::point(*center), GeometryFormat::rect(*frame)));
            return false;
        }
    }
    log(QStringLiteral("[AX Solo] CGEvent click '%1' Solo at %2").arg(target.name, GeometryFormat::point(*center)));
    postClick(*center);
    m_controller.clock().sleepFor(kAfterClick);
    return true;
}

SoloControl::SoloCheck SoloControl::checkSolos(const std::optional<std::vector<RowSolo>> &states,
                                               const std::vector<NamedElement> &targets)
{
    SoloCheck check;
    for (const RowSolo &state : states.value_or(std::vector<RowSolo>())) {
        const bool on = state.solo.value_or(0) == 1;
        const auto target = std::find_if(targets.begin(), targets.end(),
                                         [&](const NamedElement &candidate) { return candidate.element == state.row; });
        if (target == targets.end()) {
            if (on) {
                check.others.append(state.name.value_or(QStringLiteral("?")));
            }
        } else if (on) {
            ++check.soloedTargets;
        } else if (state.solo.has_value()) {
            check.unsoloedTargets.append(target->name);
        }
    }
    return check;
}

std::optional<BounceError> SoloControl::verify(const AXElement &application, const AXElement &header,
                                               const RowNames &names, const std::optional<std::vector<RowSolo>> &states,
                                               const std::vector<NamedElement> &targets, AppleScriptBridge &bridge) const
{
    const QString total = QString::number(targets.size());
    const QStringList matched = namesOf(targets);
    SoloCheck check = checkSolos(states, targets);
    if (!check.needsScript() && check.others.isEmpty()) {
        log(QStringLiteral("[CGEvent-OK] %1/%2 tracks soloed via CGEvent").arg(QString::number(check.soloedTargets), total));
        log(QStringLiteral("[AX Solo] verified %1/%2 tracks soloed").arg(QString::number(check.soloedTargets), total));
        return std::nullopt;
    }
    if (check.needsScript()) {
        // The script handles every row of each name, so each name goes once.
        QStringList missing = check.unsoloedTargets.isEmpty() ? matched : check.unsoloedTargets;
        missing.removeDuplicates();
        log(QStringLiteral("[SE-FALLBACK] CGEvent path soloed %1/%2 targets, missing %3 — invoking System Events fallback")
                .arg(QString::number(check.soloedTargets), total, LogFormat::quotedList(missing)));
        const AppleScriptResult result = bridge.execute(soloScript(missing, true));
        log(result.ok() ? QStringLiteral("[SE-FALLBACK] System Events script completed")
                        : QStringLiteral("[SE-FALLBACK] System Events script error: ") + result.error->description());
        m_controller.clock().sleepFor(kAfterScript);
        check = checkSolos(soloStates(rowsAgain(application, header), names), targets);
    }
    if (check.needsScript()) {
        const QString notSoloed = sortedList(check.unsoloedTargets.isEmpty() ? matched : check.unsoloedTargets);
        log(QStringLiteral("[AX Solo] FAIL: tracks not soloed after CGEvent + SE fallback — ") + notSoloed);
        return BounceError::soloFailed(QStringLiteral("tracks not soloed after click: ") + notSoloed);
    }
    if (!check.others.isEmpty()) {
        const QString others = sortedList(check.others);
        log(QStringLiteral("[AX Solo] FAIL: other tracks soloed — ") + others);
        return BounceError::soloFailed(QStringLiteral("other tracks soloed: ") + others);
    }
    log(QStringLiteral("[AX Solo] verified %1/%2 tracks soloed").arg(QString::number(check.soloedTargets), total));
    return std::nullopt;
}

QString SoloControl::soloScript(const QStringList &names, bool solo)
{
    if (names.isEmpty()) {
        return {};
    }
    QStringList strings;
    for (const QString &name : names) {
        strings.append(ScriptString::quoted(name));
    }
    const QStringList lines = {
        QStringLiteral("tell application \"System Events\""),
        QStringLiteral("    tell process \"Logic Pro\""),
        QStringLiteral("        set lq to (character id 8220)"),
        QStringLiteral("        set rq to (character id 8221)"),
        QStringLiteral("        set tracksWin to missing value"),
        QStringLiteral("        repeat with w in every window"),
        QStringLiteral("            if title of w contains \"- Tracks\" then"),
        QStringLiteral("                set tracksWin to w"),
        QStringLiteral("                exit repeat"),
        QStringLiteral("            end if"),
        QStringLiteral("        end repeat"),
        QStringLiteral("        if tracksWin is missing value then error \"Cannot find Tracks window\""),
        QStringLiteral("        set mainGroup to missing value"),
        QStringLiteral("        repeat with g in every UI element of tracksWin"),
        QStringLiteral("            if description of g is \"group\" then"),
        QStringLiteral("                set mainGroup to g"),
        QStringLiteral("                exit repeat"),
        QStringLiteral("            end if"),
        QStringLiteral("        end repeat"),
        QStringLiteral("        if mainGroup is missing value then error \"Cannot find main group in Tracks window\""),
        QStringLiteral("        set tracksArea to UI element 2 of mainGroup"),
        QStringLiteral("        set outerSplit to UI element 1 of tracksArea"),
        QStringLiteral("        set innerSplit to UI element 2 of outerSplit"),
        QStringLiteral("        set headerScroll to UI element 1 of innerSplit"),
        QStringLiteral("        set tracksHeader to UI element 1 of headerScroll"),
        QStringLiteral("        set trackEls to every UI element of tracksHeader"),
        QStringLiteral("        set targetNames to {") + strings.join(QStringLiteral(", ")) + QLatin1Char('}'),
        QStringLiteral("        set wantSolo to ") + (solo ? QLatin1Char('1') : QLatin1Char('0')),
        QStringLiteral("        repeat with tn in targetNames"),
        QStringLiteral("            repeat with el in trackEls"),
        QStringLiteral("                if description of el contains (lq & tn & rq) then"),
        QStringLiteral("                    try"),
        QStringLiteral("                        set soloBtn to first checkbox of el whose description is \"Solo\""),
        QStringLiteral("                        set curVal to value of soloBtn as integer"),
        QStringLiteral("                        if wantSolo is 1 and curVal is 0 then"),
        QStringLiteral("                            click soloBtn"),
        QStringLiteral("                        else if wantSolo is 0 and curVal is not 0 then"),
        QStringLiteral("                            click soloBtn"),
        QStringLiteral("                        end if"),
        QStringLiteral("                        delay 0.05"),
        QStringLiteral("                    end try"),
        QStringLiteral("                end if"),
        QStringLiteral("            end repeat"),
        QStringLiteral("        end repeat"),
        QStringLiteral("    end tell"),
        QStringLiteral("end tell"),
    };
    return lines.join(QLatin1Char('\n'));
}

} // namespace qv
