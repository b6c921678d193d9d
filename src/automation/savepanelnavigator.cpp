#include "automation/savepanelnavigator.h"

#include "automation/accessibilitycontroller.h"
#include "automation/applescriptbridge.h"
#include "automation/debuglog.h"
#include "automation/gotofolderui.h"
#include "automation/logformat.h"
#include "automation/stemfilenames.h"
#include "platform/axnames.h"
#include "platform/inputevent.h"

#include <QDir>
#include <QFileInfo>

namespace qv {

namespace {

using namespace std::chrono_literals;

constexpr quint16 kKeyG = 5;
constexpr quint64 kCommandShift = KeyEvent::Command | KeyEvent::Shift;
constexpr Clock::Duration kSheetTimeout = 4s;
constexpr Clock::Duration kDismissalPoll = 100ms;
constexpr Clock::Duration kCancelSettle = 200ms;


QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The URL's local path without a trailing slash, as the log lines and the
// sheet take it.
QString filePath(const QUrl &url)
{
    QString path = url.toLocalFile();
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

} // namespace

SavePanelNavigator::SavePanelNavigator(const AccessibilityController &controller, AppleScriptBridge &bridge)
    : m_controller(controller)
    , m_bridge(bridge)
{
}

const QString &SavePanelNavigator::confirmScript()
{
    static const QString script = QStringLiteral("tell application \"System Events\"\n"
                                                 "    tell process \"Logic Pro\"\n"
                                                 "        set theSheet to first sheet of front window\n"
                                                 "        set theField to first text field of theSheet\n"
                                                 "        click theField\n"
                                                 "        delay 0.1\n"
                                                 "        keystroke return\n"
                                                 "    end tell\n"
                                                 "end tell");
    return script;
}

QString SavePanelNavigator::pathToType(const QString &path)
{
    if (!path.contains(QLatin1Char(':'))) {
        return path;
    }
    // What a URL path may hold unescaped, less the colon.
    return QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(path, "!$&'()*+,/;=@"));
}

bool SavePanelNavigator::isSameFolder(const QString &first, const QString &second)
{
    const auto canonical = [](const QString &path) {
        const QString resolved = QFileInfo(path).canonicalFilePath();
        return resolved.isEmpty() ? QDir::cleanPath(path) : resolved;
    };
    return canonical(first) == canonical(second);
}

std::optional<QString> SavePanelNavigator::panelFolder(const AXElement &panel) const
{
    const AXResult<AXValue> read = m_controller.accessibility().copyAttribute(panel, ax::url);
    const QUrl *url = read.ok() ? axValueAs<QUrl>(read.value) : nullptr;
    if (!url || !url->isLocalFile()) {
        return std::nullopt;
    }
    return QDir::cleanPath(url->toLocalFile());
}

bool SavePanelNavigator::navigateSavePanel(const QUrl &outputDirectory, const AXElement &panel) const
{
    const QString path = filePath(outputDirectory);
    const QString targetPath = QDir::cleanPath(path);
    const QString targetName = QFileInfo(targetPath).fileName();
    log(QStringLiteral("[AX-SAVE] navigating save panel to '") + path + QLatin1Char('\''));
    if (path.contains(QLatin1Char(':'))) {
        log(QStringLiteral("[AX-SAVE] NOTE: path contains ':' — using AXURL primary to avoid Go-to-folder HFS ambiguity"));
    }

    const auto where = m_controller.search().wherePopupValue(panel);
    const bool alreadyCorrect = whereShowsTarget(where, targetName, outputDirectory);
    if (where) {
        log(QStringLiteral("[AX-SAVE] Where: at entry='") + *where + QStringLiteral("' target='") + targetName
            + QStringLiteral("' alreadyCorrect=") + boolText(alreadyCorrect));
    }
    if (alreadyCorrect) {
        const auto shown = panelFolder(panel);
        if (!shown || isSameFolder(*shown, targetPath)) {
            log(QStringLiteral("[AX-SAVE] Where: already shows target, skipping navigation"));
            return true;
        }
        log(QStringLiteral("[AX-SAVE] Where: names the target but AXURL='") + *shown
            + QStringLiteral("' is another folder — navigating"));
    }

    const AXError set = m_controller.accessibility().setAttribute(panel, ax::url, outputDirectory);
    const auto after = panelFolder(panel);
    log(QStringLiteral("[AX-SAVE] AXURL set result=%1 panel dir after='").arg(axErrorCode(set))
        + after.value_or(QStringLiteral("<nil>")) + QStringLiteral("' target='") + targetPath + QLatin1Char('\''));
    if (set == AXError::Success && after && isSameFolder(*after, targetPath)) {
        log(QStringLiteral("[AX-SAVE] AXURL navigation confirmed — skipping Cmd+Shift+G"));
        return true;
    }
    log(QStringLiteral("[AX-SAVE] AXURL strategy unconfirmed — falling back to Cmd+Shift+G"));
    return goToFolder(outputDirectory, panel);
}

bool SavePanelNavigator::whereShowsTarget(const std::optional<QString> &where, const QString &targetName,
                                          const QUrl &outputDirectory) const
{
    if (!where || StemFileNames::trimmedBlanks(*where).compare(targetName, Qt::CaseInsensitive) != 0) {
        return false;
    }
    const QString parent = QFileInfo(QDir::cleanPath(filePath(outputDirectory))).path();
    const auto project = logicProjectFolder();
    if (!project) {
        log(QStringLiteral("[AX-SAVE] Where: name match but project folder unavailable — navigating"));
        return false;
    }
    const bool parentMatch = parent == *project;
    log(QStringLiteral("[AX-SAVE] Where: name match — outputParent='") + parent + QStringLiteral("' projectFolder='")
        + *project + QStringLiteral("' parentMatch=") + boolText(parentMatch));
    return parentMatch;
}

std::optional<QString> SavePanelNavigator::logicProjectFolder() const
{
    struct Candidate {
        QString folder;
        QString title;
        bool isMain = false;
    };
    const ElementReader &reader = m_controller.reader();
    std::vector<Candidate> candidates;
    for (const AXElement &window : m_controller.logicWindows().value_or(AXElementList())) {
        const AttributeValues values = reader.attributes(window, {ax::document, ax::title, ax::main});
        auto document = values.optionalString(ax::document);
        if (!document) {
            continue;
        }
        if (document->endsWith(QLatin1Char('/'))) {
            document->chop(1);
        }
        if (document->startsWith(QStringLiteral("file://"))) {
            const QUrl url(*document, QUrl::StrictMode);
            if (url.isValid()) {
                document = url.toLocalFile();
            }
        }
        if (document->endsWith(QStringLiteral(".logicx"))) {
            candidates.push_back({QDir::cleanPath(QFileInfo(*document).path()), values.string(ax::title),
                                  values.boolean(ax::main).value_or(false)});
        }
    }
    if (candidates.empty()) {
        return std::nullopt;
    }
    if (candidates.size() == 1) {
        log(QStringLiteral("[AX-SAVE] logicProjectFolder: '") + candidates.front().folder + QStringLiteral("' (only match)"));
        return candidates.front().folder;
    }
    for (const Candidate &candidate : candidates) {
        if (candidate.isMain) {
            log(QStringLiteral("[AX-SAVE] logicProjectFolder: '") + candidate.folder + QStringLiteral("' (rule b: AXMain=true)"));
            return candidate.folder;
        }
    }
    log(QStringLiteral("[AX-SAVE] logicProjectFolder: '") + candidates.front().folder
        + QStringLiteral("' (rule c: first of %1)").arg(candidates.size()));
    return candidates.front().folder;
}

bool SavePanelNavigator::panelIsKey(const AXElement &application, const AXElement &panel, const QString &missingLine,
                                    const QString &otherLine) const
{
    const AXResult<AXValue> read = m_controller.accessibility().copyAttribute(application, ax::focusedWindow);
    const AXElement *focused = read.ok() ? axValueAs<AXElement>(read.value) : nullptr;
    if (!focused) {
        log(missingLine);
        return false;
    }
    if (*focused != panel) {
        log(otherLine);
        return false;
    }
    return true;
}

bool SavePanelNavigator::goToFolder(const QUrl &outputDirectory, const AXElement &panel) const
{
    Accessibility &accessibility = m_controller.accessibility();
    accessibility.performAction(panel, ax::raise);
    accessibility.setAttribute(panel, ax::focused, true);
    accessibility.setAttribute(panel, ax::main, true);
    log(QStringLiteral("[AX-SAVE] focused element before Cmd+Shift+G: ")
        + m_controller.reader().focusedElementSummary(panel.pid));
    const AXElement application = accessibility.applicationElement(panel.pid);
    // The shortcut goes to whatever has the keyboard; only the panel may get it.
    if (!panelIsKey(application, panel,
                    QStringLiteral("[AX-SAVE] panel not key (AXFocusedWindow unavailable), skipping Cmd+Shift+G"),
                    QStringLiteral("[AX-SAVE] panel not key, skipping Cmd+Shift+G"))) {
        return false;
    }

    const auto field = m_controller.search().findSaveAsField(panel);
    log(QStringLiteral("[AX-SAVE] Save As text field found: ") + boolText(field.has_value())
        + QStringLiteral(" — clicking to focus before Cmd+Shift+G"));
    if (field) {
        accessibility.performAction(*field, ax::press);
    }
    m_controller.waitScaled(200ms);

    const GoToFolderUI sheets(m_controller);
    const AXElementList snapshot = sheets.goToFolderSnapshot(panel);
    log(QStringLiteral("[AX-SAVE] pre-Cmd+Shift+G snapshot: %1 pre-existing candidate(s)").arg(snapshot.size()));
    m_controller.events().postKeystroke(kKeyG, kCommandShift);
    auto ui = sheets.waitForGoToFolderUI(panel, snapshot, kSheetTimeout);
    if (!ui) {
        log(QStringLiteral("[AX-SAVE] Go to folder UI not found after 4s — checking focus before retry"));
        const QString notKey = QStringLiteral("[AX-SAVE] panel not key before retry, skipping Cmd+Shift+G");
        if (!panelIsKey(application, panel, notKey, notKey)) {
            return false;
        }
        log(QStringLiteral("[AX-SAVE] panel still key — retrying Cmd+Shift+G"));
        m_controller.events().postKeystroke(kKeyG, kCommandShift);
        ui = sheets.waitForGoToFolderUI(panel, snapshot, kSheetTimeout);
    }
    std::optional<AXElement> textField;
    if (ui) {
        textField = sheets.findAnyTextField(*ui);
        log(QStringLiteral("[AX-SAVE] Go to folder UI found: true | text field found: ") + boolText(textField.has_value()));
    }
    if (!textField) {
        cleanUp(panel, snapshot);
        return false;
    }

    const QString text = pathToType(filePath(outputDirectory));
    log(QStringLiteral("[AX-SAVE] path to type: '") + text + QLatin1Char('\''));
    const AXError set = accessibility.setAttribute(*textField, ax::value, text);
    const auto readBack = m_controller.reader().optionalString(ax::value, *textField);
    log(QStringLiteral("[AX-SAVE] set path AX result %1 — typed '").arg(axErrorCode(set)) + text
        + QStringLiteral("', field reads '") + readBack.value_or(QStringLiteral("<nil>")) + QLatin1Char('\''));

    if (!confirmSheet(*ui, *textField) || !waitForDismissal(*ui, panel)) {
        return false;
    }
    const QString targetPath = QDir::cleanPath(filePath(outputDirectory));
    return verify(panel, targetPath, QFileInfo(targetPath).fileName());
}

bool SavePanelNavigator::confirmSheet(const AXElement &ui, const AXElement &textField) const
{
    Accessibility &accessibility = m_controller.accessibility();
    const AXResult<QStringList> actions = accessibility.actionNames(textField);
    log(QStringLiteral("[AX-SAVE] sheet text field supported actions: ")
        + (actions.ok() ? LogFormat::quotedList(actions.value) : QStringLiteral("nil")));
    log(QStringLiteral("[AX-SAVE] executing System Events click + Return on sheet text field"));
    const AppleScriptResult script = m_bridge.execute(confirmScript());
    if (script.ok()) {
        log(QStringLiteral("[AX-SAVE] System Events script completed"));
        return true;
    }
    log(QStringLiteral("[AX-SAVE] System Events script failed: ") + script.error->description());
    if (const auto go = m_controller.search().findButton(QStringLiteral("Go"), ui)) {
        const AXError pressed = accessibility.performAction(*go, ax::press);
        log(QStringLiteral("[AX-SAVE] AX-pressed Go button (System Events fallback) — result %1").arg(axErrorCode(pressed)));
        return true;
    }
    if (actions.ok() && actions.value.contains(ax::confirm)) {
        const AXError confirmed = accessibility.performAction(textField, ax::confirm);
        log(QStringLiteral("[AX-SAVE] AXConfirm on sheet field (System Events fallback) — result %1").arg(axErrorCode(confirmed)));
        return true;
    }
    log(QStringLiteral("[AX-SAVE] WARNING: no Go button, no AXConfirm — cancelling sheet, returning false"));
    if (const auto cancel = m_controller.search().findButton(QStringLiteral("Cancel"), ui)) {
        accessibility.performAction(*cancel, ax::press);
        m_controller.clock().sleepFor(kCancelSettle);
    }
    return false;
}

bool SavePanelNavigator::waitForDismissal(const AXElement &ui, const AXElement &panel) const
{
    Accessibility &accessibility = m_controller.accessibility();
    Clock &clock = m_controller.clock();
    const auto gone = [&] {
        if (accessibility.copyAttribute(ui, ax::role).error == AXError::InvalidUIElement) {
            return true;
        }
        const auto children = m_controller.reader().optionalElementList(ax::children, panel);
        return children && !ElementReader::containsElement(*children, ui);
    };
    const Clock::TimePoint start = clock.now();
    const Clock::TimePoint deadline = start + m_controller.scaled(2s);
    bool dismissed = gone();
    while (!dismissed && clock.now() < deadline) {
        clock.sleepFor(kDismissalPoll);
        dismissed = gone();
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - start).count();
    if (dismissed) {
        log(QStringLiteral("[AX-SAVE] Go to folder UI dismissed after %1 ms").arg(elapsed));
        m_controller.waitScaled(600ms);
        return true;
    }
    const ElementReader &reader = m_controller.reader();
    const QString role = reader.optionalString(ax::role, ui).value_or(QStringLiteral("?"));
    log(QStringLiteral("[AX-SAVE] Go to folder UI still present after %1 ms (").arg(elapsed) + role
        + QStringLiteral(", ") + reader.titleText(ui) + QLatin1Char(')'));
    log(QStringLiteral("[AX-SAVE] WARNING: sheet still present — returning false"));
    return false;
}

bool SavePanelNavigator::verify(const AXElement &panel, const QString &targetPath, const QString &targetName) const
{
    const auto shown = panelFolder(panel);
    log(QStringLiteral("[AX-SAVE] post-confirm AXURL='") + shown.value_or(QStringLiteral("<nil>"))
        + QStringLiteral("' target='") + targetPath + QLatin1Char('\''));
    bool match = false;
    if (shown) {
        // The folder itself is known: its name alone would also match a
        // same-named folder elsewhere.
        match = isSameFolder(*shown, targetPath);
        log(QStringLiteral("[AX-SAVE] post-confirm AXURL match=") + boolText(match));
        if (!match) {
            log(QStringLiteral("[AX-SAVE] WARNING: AXURL does not match target after sheet dismissed — returning false"));
            return false;
        }
    } else if (const auto where = m_controller.search().wherePopupValue(panel)) {
        match = StemFileNames::trimmedBlanks(*where).compare(targetName, Qt::CaseInsensitive) == 0;
        log(QStringLiteral("[AX-SAVE] post-confirm Where:='") + *where + QStringLiteral("' target='") + targetName
            + QStringLiteral("' match=") + boolText(match));
    } else {
        log(QStringLiteral("[AX-SAVE] post-confirm Where: unreadable — returning false"));
    }
    if (match) {
        log(QStringLiteral("[AX-SAVE] Cmd+Shift+G navigation confirmed"));
        return true;
    }
    log(QStringLiteral("[AX-SAVE] WARNING: Where: does not match target after sheet dismissed — returning false"));
    return false;
}

void SavePanelNavigator::cleanUp(const AXElement &panel, const AXElementList &snapshot) const
{
    log(QStringLiteral("[AX-SAVE] WARNING: Go to folder UI not found after two Cmd+Shift+G attempts"));
    const ElementReader &reader = m_controller.reader();
    const SubtreeSearch &search = m_controller.search();
    const GoToFolderUI sheets(m_controller);
    Accessibility &accessibility = m_controller.accessibility();
    const auto windows = m_controller.logicWindows().value_or(AXElementList());
    for (std::size_t index = 0; index < windows.size(); ++index) {
        const AXElement &window = windows[index];
        const QString title = reader.stringAttribute(ax::title, window);
        const bool hasTextField = sheets.findAnyTextField(window).has_value();
        log(QStringLiteral("[AX-SAVE] windows after Cmd+Shift+G: [%1] title='").arg(index) + title
            + QStringLiteral("' role=") + reader.stringAttribute(ax::role, window)
            + QStringLiteral(" subrole=") + reader.stringAttribute(ax::subrole, window)
            + QStringLiteral(" AXMain=") + boolText(reader.boolAttribute(ax::main, window).value_or(false))
            + QStringLiteral(" hasTextField=") + boolText(hasTextField));
        if (!hasTextField || window == panel || ElementReader::containsElement(snapshot, window)) {
            continue;
        }
        log(QStringLiteral("[AX-SAVE] closing stray new window '") + title + QStringLiteral("' via AX Cancel"));
        if (const auto cancel = search.findButton(QStringLiteral("Cancel"), window)) {
            accessibility.performAction(*cancel, ax::press);
            m_controller.waitScaled(200ms);
        }
    }
    if (const auto sheet = reader.firstSheet(panel)) {
        if (const auto cancel = search.findButton(QStringLiteral("Cancel"), *sheet)) {
            accessibility.performAction(*cancel, ax::press);
            log(QStringLiteral("[AX-SAVE] AX-cancelled partial Go-to-folder sheet"));
            m_controller.waitScaled(200ms);
        }
    }
}

} // namespace qv
