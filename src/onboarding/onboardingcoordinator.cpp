#include "onboarding/onboardingcoordinator.h"

#include "automation/debuglog.h"
#include "automation/logicpro.h"
#include "onboarding/accessibilitypoll.h"
#include "onboarding/logicdetection.h"
#include "onboarding/onboardingscreen.h"
#include "platform/accessibility.h"
#include "platform/axnames.h"
#include "platform/keyvaluestore.h"
#include "platform/workspace.h"

namespace qv {

namespace {

const QString kBareLogicTitle = QStringLiteral("Logic Pro");
const QString kTitleSeparator = QStringLiteral(" - ");

} // namespace

OnboardingCoordinator::OnboardingCoordinator(KeyValueStore &defaults, SystemLog &systemLog, Executor &automation,
                                             QObject *parent)
    : OnboardingCompletion(parent)
    , m_defaults(defaults)
    , m_systemLog(systemLog)
    , m_automation(automation)
    , m_currentScreenIndex(defaults.value(kCompleteKey).toBool() ? accessibilityScreen : welcomeScreen)
{
}

void OnboardingCoordinator::advance(int fromScreen)
{
    if (fromScreen != m_currentScreenIndex) {
        return;
    }
    ++m_currentScreenIndex;
    Q_EMIT currentScreenIndexChanged();
}

void OnboardingCoordinator::complete()
{
    m_defaults.setValue(kCompleteKey, true);
    if (m_isComplete) {
        return;
    }
    m_isComplete = true;
    Q_EMIT isCompleteChanged();
}

void OnboardingCoordinator::setAccessibilityGranted()
{
    if (m_accessibilityGranted) {
        return;
    }
    m_accessibilityGranted = true;
    Q_EMIT accessibilityGrantedChanged();
}

void OnboardingCoordinator::setLogicStatus(LogicDetectionStatus status)
{
    m_logicStatus = std::move(status);
    Q_EMIT logicStatusChanged();
}

void OnboardingCoordinator::setSuggestedGroups(QList<StemGroup> groups)
{
    m_suggestedGroups = std::move(groups);
    Q_EMIT suggestedGroupsChanged();
}

PollHandle OnboardingCoordinator::startAccessibilityPolling(AccessibilityProbe probe, std::function<bool()> trustCheck,
                                                            std::function<void()> onGranted,
                                                            std::chrono::milliseconds interval)
{
    return PollHandle(new AccessibilityPoll(*this, m_automation, probe, std::move(trustCheck), std::move(onGranted),
                                            interval));
}

PollHandle OnboardingCoordinator::startLogicDetection(std::function<bool()> isLogicRunning,
                                                      std::function<std::optional<QString>()> readProjectName,
                                                      std::chrono::milliseconds interval,
                                                      std::chrono::milliseconds pause, std::function<void()> onDetected)
{
    return PollHandle(new LogicDetection(*this, m_automation, std::move(isLogicRunning), std::move(readProjectName),
                                         interval, pause, std::move(onDetected)));
}

std::optional<QString> OnboardingCoordinator::detectProjectName(Workspace &workspace, Accessibility &accessibility)
{
    const std::optional<RunningApplication> logic = workspace.firstApplication(LogicPro::bundleIdentifier);
    if (!logic) {
        log(QStringLiteral("[ProjectDetect] Logic Pro process not found"));
        return std::nullopt;
    }
    const AXResult<AXValue> windows =
        accessibility.copyAttribute(accessibility.applicationElement(logic->pid), ax::windows);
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
        const AXResult<AXValue> read = accessibility.copyAttribute(window, ax::title);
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
