#include "automation/projectnamedetector.h"

#include "automation/debuglog.h"
#include "automation/logicpro.h"
#include "platform/accessibility.h"
#include "platform/axnames.h"
#include "platform/workspace.h"

namespace qv {

namespace {

const QString kBareLogicTitle = QStringLiteral("Logic Pro");
const QString kTitleSeparator = QStringLiteral(" - ");

} // namespace

ProjectNameDetector::ProjectNameDetector(Workspace &workspace, Accessibility &accessibility)
    : m_workspace(workspace)
    , m_accessibility(accessibility)
{
}

std::optional<QString> ProjectNameDetector::detectProjectName() const
{
    const std::optional<RunningApplication> logic = m_workspace.firstApplication(LogicPro::bundleIdentifier);
    if (!logic) {
        log(QStringLiteral("[ProjectDetect] Logic Pro process not found"));
        return std::nullopt;
    }
    const AXResult<AXValue> windows =
        m_accessibility.copyAttribute(m_accessibility.applicationElement(logic->pid), ax::windows);
    const QString code = QString::number(axErrorCode(windows.error));
    log(QStringLiteral("[ProjectDetect] Logic PID: ") + QString::number(logic->pid));
    log(QStringLiteral("[ProjectDetect] AXUIElementCopyAttributeValue result: ") + code);
    if (!windows.ok()) {
        log(QStringLiteral("[ProjectDetect] AX failed with error: ") + code);
        return std::nullopt;
    }
    const AXElementList *list = axValueAs<AXElementList>(windows.value);
    if (!list || list->empty()) {
        log(QStringLiteral("[ProjectDetect] Windows array is nil or empty"));
        return std::nullopt;
    }
    log(QStringLiteral("[ProjectDetect] Found %1 windows").arg(list->size()));
    for (const AXElement &window : *list) {
        const AXResult<AXValue> read = m_accessibility.copyAttribute(window, ax::title);
        const QString *text = read.ok() ? axValueAs<QString>(read.value) : nullptr;
        const QString title = text ? *text : QString();
        log(QStringLiteral("[ProjectDetect] Window title: '%1'").arg(title));
        if (title.isEmpty() || title == kBareLogicTitle) {
            continue;
        }
        const qsizetype separator = title.indexOf(kTitleSeparator);
        return separator < 0 ? title : title.left(separator);
    }
    return std::nullopt;
}

} // namespace qv
