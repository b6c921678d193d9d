#include "automation/savepaneldriver.h"

#include "automation/accessibilitycontroller.h"
#include "automation/debuglog.h"
#include "automation/logformat.h"
#include "automation/savepanelnavigator.h"
#include "automation/stemfilenames.h"
#include "platform/axnames.h"
#include "platform/fileevents.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace qv {

namespace {

using namespace std::chrono_literals;

constexpr Clock::Duration kSearchPoll = 200ms;
constexpr Clock::Duration kSlowSearch = 1000ms;
constexpr Clock::Duration kLingerSearch = 2s;
constexpr Clock::Duration kNotFoundBudget = 3s;
constexpr double kMessagingTimeoutSeconds = 2.0;
constexpr int kHierarchyDepthLimit = 6;
constexpr qsizetype kHierarchyValueLength = 50;

const QString kBounce = QStringLiteral("Bounce");
const QString kCancel = QStringLiteral("Cancel");
const QStringList kReplaceLabels{QStringLiteral("Replace"), QStringLiteral("Replace Anyway"), QStringLiteral("Save")};

} // namespace

SavePanelDriver::SavePanelDriver(const AccessibilityController &controller)
    : m_controller(controller)
{
}

bool SavePanelDriver::isUsableBaseName(const QString &baseName)
{
    return !baseName.isEmpty() && !baseName.contains(QLatin1Char('/')) && !baseName.contains(QLatin1Char(':'))
        && !baseName.contains(QChar(0));
}

QString SavePanelDriver::temporaryName(const QString &baseName)
{
    QString suffix;
    for (int index = 0; index < 3; ++index) {
        suffix += QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(256), 2, 16, QLatin1Char('0'));
    }
    return baseName + QStringLiteral("_qvTMP") + suffix;
}

bool SavePanelDriver::matchesPanel(const AXElement &candidate, Clock::TimePoint deadline) const
{
    const SubtreeSearch &search = m_controller.search();
    return search.findButtonBeforeDeadline(kBounce, candidate, deadline) && search.findTextField(candidate, deadline);
}

std::optional<AXElement> SavePanelDriver::findSavePanel(Clock::TimePoint deadline) const
{
    const auto windows = m_controller.logicWindows(kMessagingTimeoutSeconds);
    if (!windows) {
        return std::nullopt;
    }
    const ElementReader &reader = m_controller.reader();
    const Clock &clock = m_controller.clock();
    const auto passed = [&] { return clock.now() >= deadline; };

    // Each window's title, children and main flag in one request, for all three passes.
    std::vector<AttributeValues> windowValues;
    windowValues.reserve(windows->size());
    for (std::size_t index = 0; index < windows->size(); ++index) {
        const AXElement &window = (*windows)[index];
        if (passed()) {
            return std::nullopt;
        }
        const AttributeValues &values =
            windowValues.emplace_back(reader.attributes(window, {ax::title, ax::children, ax::main}));
        const QString title = values.string(ax::title);
        for (const AXElement &sheet : reader.sheets(values.elementList(ax::children))) {
            if (passed()) {
                return std::nullopt;
            }
            if (matchesPanel(sheet, deadline)) {
                log(QStringLiteral("[AX-SAVE] matched sheet of '") + title + QLatin1Char('\''));
                return sheet;
            }
            for (const AXElement &inner : reader.sheetChildren(sheet)) {
                if (passed()) {
                    return std::nullopt;
                }
                if (matchesPanel(inner, deadline)) {
                    log(QStringLiteral("[AX-SAVE] matched sheet of '") + title + QLatin1Char('\''));
                    return inner;
                }
            }
        }
    }
    // Windows that are not main come before main ones: the panel is rarely main.
    for (const bool mainPass : {false, true}) {
        for (std::size_t index = 0; index < windows->size(); ++index) {
            const AXElement &window = (*windows)[index];
            if (windowValues[index].boolean(ax::main).value_or(false) != mainPass) {
                continue;
            }
            if (passed()) {
                return std::nullopt;
            }
            if (matchesPanel(window, deadline)) {
                log(QStringLiteral("[AX-SAVE] matched window '") + windowValues[index].string(ax::title) + QLatin1Char('\''));
                return window;
            }
        }
    }
    return std::nullopt;
}

std::optional<AXElement> SavePanelDriver::searchPanel(double timeoutSeconds) const
{
    Clock &clock = m_controller.clock();
    log(QStringLiteral("[AX-SAVE] waiting for save panel (timeout=") + LogFormat::seconds(timeoutSeconds)
        + QStringLiteral("s)"));
    const Clock::TimePoint deadline = m_controller.deadlineAfter(timeoutSeconds);
    int attempts = 0;
    while (clock.now() < deadline) {
        ++attempts;
        const Clock::TimePoint started = clock.now();
        if (const auto panel = findSavePanel(deadline)) {
            log(QStringLiteral("[AX-SAVE] save panel found (attempt %1)").arg(attempts));
            return panel;
        }
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - started);
        if (elapsed > kSlowSearch) {
            log(QStringLiteral("[AX-SAVE] search attempt %1 took %2 ms").arg(attempts).arg(elapsed.count()));
        }
        clock.sleepFor(kSearchPoll);
    }
    log(QStringLiteral("[AX-SAVE] save panel not found after %1 attempts").arg(attempts));
    logSavePanelNotFound();
    return std::nullopt;
}

SavePanelOutcome SavePanelDriver::handleSavePanel(const QString &baseName, const QString &fileName,
                                                  const QUrl &outputDirectory, double timeoutSeconds,
                                                  AppleScriptBridge &bridge) const
{
    // Logic would turn such a name into another file's name, or fail on it;
    // stop before the panel is touched.
    if (!isUsableBaseName(baseName)) {
        log(QStringLiteral("[AX-SAVE] ABORT: unusable base name '") + QString(baseName).replace(QChar(0), QStringLiteral("\\0"))
            + QStringLiteral("' (empty, or holds '/', ':' or NUL)"));
        return BounceError(BounceError::Kind::nameNotSet);
    }

    const auto panel = searchPanel(timeoutSeconds);
    if (!panel) {
        return BounceError(BounceError::Kind::dialogTimeout);
    }
    log(QStringLiteral("[AX-SAVE] === save panel hierarchy ==="));
    logElementHierarchy(*panel, 0);
    log(QStringLiteral("[AX-SAVE] === end hierarchy ==="));

    const QString folder = outputDirectory.toLocalFile();
    QDir().mkpath(folder);

    SavePanelResult result;
    if (SavePanelNavigator(m_controller, bridge).navigateSavePanel(outputDirectory, *panel)) {
        result.navigationConfirmed = true;
        result.actualSaveDir = outputDirectory;
        result.effectiveBaseName = baseName;
    } else {
        log(QStringLiteral("[AX-SAVE] nav failed — FSEvents will find the file wherever Logic saves it"));
        result.effectiveBaseName = temporaryName(baseName);
        log(QStringLiteral("[AX-SAVE] nav failed -- using temp name '") + result.effectiveBaseName + QLatin1Char('\''));
    }

    if (const auto failure = typeName(*panel, result.effectiveBaseName)) {
        return *failure;
    }

    const bool preExisting = preExistingFile(folder, fileName).has_value();

    const auto bounce = m_controller.search().findButton(kBounce, *panel);
    if (!bounce) {
        log(QStringLiteral("[AX-SAVE] no 'Bounce' button found in save panel"));
        return BounceError(BounceError::Kind::buttonNotFound);
    }
    result.eventIdBeforeBounce = m_controller.fileEvents().currentEventId();
    m_controller.waitScaled(600ms);
    const AXError pressed = m_controller.accessibility().performAction(*bounce, ax::press);
    log(QStringLiteral("[AX-SAVE] pressed 'Bounce' — AX result %1").arg(axErrorCode(pressed)));
    m_controller.waitScaled(500ms);

    if (const auto failure = answerReplaceAlert(*panel, preExisting)) {
        return *failure;
    }

    if (findSavePanel(m_controller.clock().now() + kLingerSearch)) {
        log(QStringLiteral("[AX-SAVE] save panel still present after 3s — retrying click"));
        if (const auto again = m_controller.search().findButton(kBounce, *panel)) {
            press(*again);
        }
        m_controller.waitScaled(1s);
    }
    log(QStringLiteral("[AX-SAVE] save panel dismissed"));
    return result;
}

std::optional<QString> SavePanelDriver::readFieldValue(const AXElement &field) const
{
    return m_controller.reader().optionalString(ax::value, field);
}

std::optional<BounceError> SavePanelDriver::typeName(const AXElement &panel, const QString &name) const
{
    Accessibility &accessibility = m_controller.accessibility();
    const SubtreeSearch &search = m_controller.search();
    if (const auto field = search.findSaveAsField(panel)) {
        press(*field);
        m_controller.waitScaled(150ms);
    }
    const auto field = search.findSaveAsField(panel);
    if (!field) {
        log(QStringLiteral("[AX-SAVE] ABORT: no name field"));
        pressCancel(panel);
        return BounceError(BounceError::Kind::nameNotSet);
    }
    m_controller.reader().logSaveAsFieldAttributes(*field);

    const AXError set = accessibility.setAttribute(*field, ax::value, name);
    log(QStringLiteral("[AX-SAVE] set filename '") + name + QStringLiteral("' -- AX result %1").arg(axErrorCode(set)));
    if (set != AXError::Success) {
        m_controller.waitScaled(400ms);
        const AXError retried = accessibility.setAttribute(*field, ax::value, name);
        log(QStringLiteral("[AX-SAVE] retry set filename '") + name
            + QStringLiteral("' -- AX result %1").arg(axErrorCode(retried)));
        if (retried != AXError::Success) {
            log(QStringLiteral("[AX-SAVE] WARNING: filename set failed (AX result %1) for '").arg(axErrorCode(retried))
                + name + QStringLiteral("' -- Logic will use its default filename"));
        }
    }

    // An unreadable field never counts as holding the name.
    const QString wanted = StemFileNames::normalizedBaseName(name);
    const auto sticks = [&](const std::optional<QString> &value) {
        return value && StemFileNames::normalizedBaseName(*value) == wanted;
    };
    const auto shown = [](const std::optional<QString> &value) { return value.value_or(QStringLiteral("<nil>")); };

    const auto value = readFieldValue(*field);
    log(QStringLiteral("[AX-SAVE] field reads '") + shown(value) + QLatin1Char('\''));
    if (sticks(value)) {
        m_controller.waitScaled(100ms);
        return std::nullopt;
    }
    log(QStringLiteral("[AX-SAVE] name mismatch: wanted '") + name + QStringLiteral("' field reads '") + shown(value)
        + QStringLiteral("' (normalized: '") + wanted + QStringLiteral("' vs '")
        + StemFileNames::normalizedBaseName(shown(value)) + QStringLiteral("')"));
    accessibility.setAttribute(*field, ax::focused, true);
    m_controller.waitScaled(200ms);
    accessibility.setAttribute(*field, ax::value, name);
    m_controller.waitScaled(200ms);

    const auto retried = readFieldValue(*field);
    log(QStringLiteral("[AX-SAVE] field reads '") + shown(retried) + QStringLiteral("' after focus-retry"));
    if (sticks(retried)) {
        m_controller.waitScaled(100ms);
        return std::nullopt;
    }
    pressCancel(panel);
    log(QStringLiteral("[AX-SAVE] ABORT: name did not stick"));
    return BounceError(BounceError::Kind::nameNotSet);
}

std::optional<QString> SavePanelDriver::preExistingFile(const QString &folder, const QString &fileName) const
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    const QStringList existing = StemFileNames::existingStemFiles(StemFileNames::audioExtensions(), folder, stem);
    std::optional<QString> found;
    if (!existing.isEmpty()) {
        found = QFileInfo(existing.first()).fileName();
    }
    log(QStringLiteral("[AX-SAVE] pre-exists check in '") + folder + QStringLiteral("': ")
        + (found ? QStringLiteral("found '") + *found + QLatin1Char('\'') : QStringLiteral("none")));
    return found;
}

std::optional<BounceError> SavePanelDriver::answerReplaceAlert(const AXElement &panel, bool fileExisted) const
{
    const SubtreeSearch &search = m_controller.search();
    const auto alert = m_controller.reader().firstSheet(panel);
    if (!alert) {
        m_controller.waitScaled(2500ms);
        return std::nullopt;
    }
    log(QStringLiteral("[AX-SAVE] alert sheet found after Bounce — buttons: ")
        + LogFormat::quotedList(search.buttonTitles(*alert)));
    if (!fileExisted) {
        log(QStringLiteral("[AX-SAVE] unexpected replace prompt, refusing to overwrite"));
        if (const auto cancel = search.findButton(kCancel, *alert)) {
            press(*cancel);
            m_controller.waitScaled(300ms);
        }
        pressCancel(panel);
        return BounceError(BounceError::Kind::unexpectedReplacePrompt);
    }
    for (const QString &label : kReplaceLabels) {
        if (const auto button = search.findButton(label, *alert)) {
            const AXError result = m_controller.accessibility().performAction(*button, ax::press);
            log(QStringLiteral("[AX-SAVE] clicked replace-alert '") + label
                + QStringLiteral("' — AX result %1").arg(axErrorCode(result)));
            m_controller.waitScaled(300ms);
            break;
        }
    }
    m_controller.waitScaled(2500ms);
    return std::nullopt;
}

void SavePanelDriver::press(const AXElement &element) const
{
    m_controller.accessibility().performAction(element, ax::press);
}

void SavePanelDriver::pressCancel(const AXElement &panel) const
{
    if (const auto cancel = m_controller.search().findButton(kCancel, panel)) {
        press(*cancel);
    }
}

void SavePanelDriver::logElementHierarchy(const AXElement &element, int depth) const
{
    if (depth > kHierarchyDepthLimit) {
        return;
    }
    const struct {
        const QString &attribute;
        const char *label;
        qsizetype length;
    } labelled[] = {
        {ax::description, "desc=", -1}, {ax::identifier, "id=", -1},         {ax::title, "title=", -1},
        {ax::value, "val=", kHierarchyValueLength}, {ax::placeholderValue, "placeholder=", -1},
    };
    QStringList names{ax::role, ax::children};
    for (const auto &part : labelled) {
        names.append(part.attribute);
    }
    const AttributeValues values = m_controller.reader().attributes(element, names);
    const QString role = values.string(ax::role);
    QStringList parts{QStringLiteral("role=") + (role.isEmpty() ? QStringLiteral("?") : role)};
    for (const auto &part : labelled) {
        const QString text = values.string(part.attribute);
        if (!text.isEmpty()) {
            parts.append(QString::fromLatin1(part.label) + text.left(part.length));
        }
    }
    log(QStringLiteral("[AX-SAVE-HIER] ") + QString(depth * 2, QLatin1Char(' ')) + parts.join(QStringLiteral(" | ")));
    for (const AXElement &child : values.elementList(ax::children)) {
        logElementHierarchy(child, depth + 1);
    }
}

void SavePanelDriver::logSavePanelNotFound() const
{
    const Clock &clock = m_controller.clock();
    const Clock::TimePoint budget = clock.now() + kNotFoundBudget;
    const auto overBudget = [&] {
        if (clock.now() < budget) {
            return false;
        }
        log(QStringLiteral("[AX-SAVE-NOTFOUND] stopped early (time budget)"));
        return true;
    };
    if (!m_controller.logic()) {
        log(QStringLiteral("[AX-SAVE-NOTFOUND] Logic Pro not running"));
        return;
    }
    const auto windows = m_controller.logicWindows(kMessagingTimeoutSeconds);
    if (!windows) {
        log(QStringLiteral("[AX-SAVE-NOTFOUND] could not read kAXWindowsAttribute"));
        return;
    }
    const ElementReader &reader = m_controller.reader();
    const SubtreeSearch &search = m_controller.search();
    log(QStringLiteral("[AX-SAVE-NOTFOUND] %1 window(s) in Logic AX tree").arg(windows->size()));
    for (std::size_t index = 0; index < windows->size(); ++index) {
        const AXElement &window = (*windows)[index];
        if (overBudget()) {
            return;
        }
        log(QStringLiteral("[AX-SAVE-NOTFOUND] window[%1] title='").arg(index) + reader.titleText(window)
            + QStringLiteral("' role=") + reader.stringAttribute(ax::role, window)
            + QStringLiteral(" subrole=") + reader.stringAttribute(ax::subrole, window)
            + QStringLiteral(" id=") + reader.stringAttribute(ax::identifier, window));
        if (overBudget()) {
            return;
        }
        const QStringList buttons = search.buttonTitlesBefore(window, budget);
        if (!buttons.isEmpty()) {
            log(QStringLiteral("[AX-SAVE-NOTFOUND]   buttons: ") + buttons.join(QStringLiteral(", ")));
        }
        for (const AXElement &sheet : reader.sheetChildren(window)) {
            if (overBudget()) {
                return;
            }
            log(QStringLiteral("[AX-SAVE-NOTFOUND]   sheet title='") + reader.titleText(sheet) + QLatin1Char('\''));
            if (overBudget()) {
                return;
            }
            const QStringList sheetButtons = search.buttonTitlesBefore(sheet, budget);
            if (!sheetButtons.isEmpty()) {
                log(QStringLiteral("[AX-SAVE-NOTFOUND]     buttons: ") + sheetButtons.join(QStringLiteral(", ")));
            }
        }
    }
}

} // namespace qv
