#include "automation/automationpermission.h"

#include "automation/debuglog.h"
#include "platform/scriptrunner.h"

namespace qv {

namespace {

void fire(ScriptRunner &runner, const QString &target, const QString &source)
{
    log(QStringLiteral("[AutomationPermission] firing %1 Apple Event").arg(target));
    const ScriptRun outcome = runner.run(source);
    if (outcome.status == ScriptRun::Status::Failed) {
        log(QStringLiteral("[AutomationPermission] %1 error: %2").arg(target, outcome.errorDescription()));
        return;
    }
    const QString text = outcome.text.value_or(QStringLiteral("<nil>"));
    log(QStringLiteral("[AutomationPermission] %1 result: '%2'").arg(target, text));
}

} // namespace

void requestAutomationPermission(ScriptRunner &runner)
{
    log(QStringLiteral("[AutomationPermission] === requestAutomationPermission called ==="));
    fire(runner, QStringLiteral("Logic Pro"), QStringLiteral("tell application \"Logic Pro\"\n    return name\nend tell"));
    fire(runner, QStringLiteral("System Events"),
         QStringLiteral("tell application \"System Events\"\n    return name of first process\nend tell"));
    log(QStringLiteral("[AutomationPermission] === requestAutomationPermission complete ==="));
}

} // namespace qv
