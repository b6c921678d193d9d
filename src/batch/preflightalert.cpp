#include "batch/preflightalert.h"

#include "pipeline/bytecountformat.h"

namespace qv {

namespace {

struct Texts {
    QString title;
    QString message;
};

Texts textsFor(const PreFlightError &error)
{
    using Kind = PreFlightError::Kind;
    switch (error.kind()) {
    case Kind::insufficientDiskSpace: {
        const PreFlightError::DiskSpace space = error.diskSpace().value_or(PreFlightError::DiskSpace{});
        return {QStringLiteral("Not Enough Disk Space"),
                QStringLiteral("Not enough disk space to bounce. Need at least %1, but only %2 is available.")
                    .arg(ByteCountFormat::fileStyle(space.needed), ByteCountFormat::fileStyle(space.available))};
    }
    case Kind::appUpdateRequired:
        return {QStringLiteral("Quaverlay Update Required"),
                QStringLiteral("This Logic Pro version requires Quaverlay ") + error.requiredVersion().value_or(QString())
                    + QStringLiteral(" or later. Update Quaverlay and try again.")};
    case Kind::logicNotRunning:
        return {QStringLiteral("Logic Pro Is Not Running"),
                QStringLiteral("Open Logic Pro and load your project, then try again.")};
    case Kind::noProjectOpen:
        return {QStringLiteral("No Project Open in Logic"),
                QStringLiteral("Logic Pro is running but no project is open. Open a project, then try again.")};
    case Kind::accessibilityNotGranted:
        return {QStringLiteral("Accessibility Permission Required"),
                QStringLiteral("Quaverlay needs Accessibility permission to control Logic Pro.\n\n"
                               "Go to System Settings → Privacy & Security → Accessibility and enable Quaverlay.")};
    case Kind::axWindowNotFound:
        return {QStringLiteral("Logic Window Not Accessible"),
                QStringLiteral("Quaverlay could not locate Logic Pro's main window via Accessibility. Make sure "
                               "Logic Pro's project window is open and visible, then try again.")};
    case Kind::outputFolderNotWritable:
        return {QStringLiteral("Output Folder Not Writable"),
                QStringLiteral("Quaverlay cannot write to the selected output folder. Choose a different location, "
                               "or check that you have permission to write there.")};
    case Kind::appleScriptProbeFailed:
        return {QStringLiteral("Automation Permission Required"),
                QStringLiteral("Quaverlay needs Automation permission to send commands to Logic Pro.\n\n"
                               "Go to System Settings → Privacy & Security → Automation and enable Quaverlay → "
                               "Logic Pro.")};
    case Kind::systemEventsNotAuthorized:
        return {QStringLiteral("System Events Permission Required"),
                QStringLiteral("Quaverlay hasn't been granted permission to control System Events yet. Tap "
                               "\"Re-request Permission\" to trigger the macOS permission dialog now, then run "
                               "pre-flight again.\n\nIf Quaverlay already appears in System Settings → Privacy & "
                               "Security → Automation, make sure System Events is enabled under it.")};
    case Kind::systemEventsAccessibilityNotGranted:
        return {QStringLiteral("System Events Accessibility Required"),
                QStringLiteral("System Events needs Accessibility permission to navigate Logic Pro's menus. "
                               "Without it, every bounce will fail at the menu step.\n\nGo to System Settings → "
                               "Privacy & Security → Accessibility, find System Events, and enable it.")};
    case Kind::dialogTimeout:
        return {QStringLiteral("Bounce Dialog Timed Out"),
                QStringLiteral("The bounce dialog did not appear in time. Make sure Logic Pro's window is visible "
                               "and not minimized, then try again.")};
    }
    return {};
}

} // namespace

PreFlightAlert::PreFlightAlert(const PreFlightError &error)
{
    const Texts texts = textsFor(error);
    m_alert.style = Alert::Style::warning;
    m_alert.title = texts.title;
    m_alert.message = texts.message;
    if (error.kind() == PreFlightError::Kind::systemEventsNotAuthorized) {
        addButton(QStringLiteral("Re-request Permission"), Action::requestAutomationPermission);
        addButton(QStringLiteral("Open Settings"), Action::openAutomationSettings);
    } else if (error.kind() == PreFlightError::Kind::systemEventsAccessibilityNotGranted) {
        addButton(QStringLiteral("Open Accessibility Settings"), Action::openAccessibilitySettings);
    }
    addButton(QStringLiteral("OK"), Action::none);
}

PreFlightAlert::Action PreFlightAlert::actionFor(std::optional<int> buttonIndex) const
{
    if (!buttonIndex || *buttonIndex < 0 || *buttonIndex >= m_actions.size()) {
        return Action::none;
    }
    return m_actions[*buttonIndex];
}

void PreFlightAlert::addButton(const QString &title, Action action)
{
    m_alert.buttons.append({title, Alert::Button::Role::normal});
    m_actions.append(action);
}

} // namespace qv
