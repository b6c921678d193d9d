#include "batch/preflightalert.h"

#include <gtest/gtest.h>

using qv::PreFlightAlert;
using qv::PreFlightError;
using Kind = PreFlightError::Kind;

namespace {

QStringList titlesOf(const qv::Alert &alert)
{
    QStringList titles;
    for (const qv::Alert::Button &button : alert.buttons) {
        titles.append(button.title);
        EXPECT_EQ(button.role, qv::Alert::Button::Role::normal) << button.title.toStdString();
    }
    return titles;
}

} // namespace

TEST(PreFlightAlert, GivesEachFailureItsTitleMessageAndButtons)
{
    const QStringList ok{"OK"};
    const struct {
        PreFlightError error;
        const char *title;
        const char *message;
        QStringList buttons;
    } cases[] = {
        {PreFlightError::insufficientDiskSpace(1'500'000'000, 200'000'000), "Not Enough Disk Space",
         "Not enough disk space to bounce. Need at least 1.5 GB, but only 200 MB is available.", ok},
        {PreFlightError::appUpdateRequired("<b>2.0</b>"), "Quaverlay Update Required",
         "This Logic Pro version requires Quaverlay <b>2.0</b> or later. Update Quaverlay and try again.", ok},
        {Kind::logicNotRunning, "Logic Pro Is Not Running", "Open Logic Pro and load your project, then try again.",
         ok},
        {Kind::noProjectOpen, "No Project Open in Logic",
         "Logic Pro is running but no project is open. Open a project, then try again.", ok},
        {Kind::accessibilityNotGranted, "Accessibility Permission Required",
         "Quaverlay needs Accessibility permission to control Logic Pro.\n\nGo to System Settings → Privacy & "
         "Security → Accessibility and enable Quaverlay.",
         ok},
        {Kind::axWindowNotFound, "Logic Window Not Accessible",
         "Quaverlay could not locate Logic Pro's main window via Accessibility. Make sure Logic Pro's project window "
         "is open and visible, then try again.",
         ok},
        {Kind::outputFolderNotWritable, "Output Folder Not Writable",
         "Quaverlay cannot write to the selected output folder. Choose a different location, or check that you have "
         "permission to write there.",
         ok},
        {Kind::appleScriptProbeFailed, "Automation Permission Required",
         "Quaverlay needs Automation permission to send commands to Logic Pro.\n\nGo to System Settings → Privacy & "
         "Security → Automation and enable Quaverlay → Logic Pro.",
         ok},
        {Kind::systemEventsNotAuthorized, "System Events Permission Required",
         "Quaverlay hasn't been granted permission to control System Events yet. Tap \"Re-request Permission\" to "
         "trigger the macOS permission dialog now, then run pre-flight again.\n\nIf Quaverlay already appears in "
         "System Settings → Privacy & Security → Automation, make sure System Events is enabled under it.",
         {"Re-request Permission", "Open Settings", "OK"}},
        {Kind::systemEventsAccessibilityNotGranted, "System Events Accessibility Required",
         "System Events needs Accessibility permission to navigate Logic Pro's menus. Without it, every bounce will "
         "fail at the menu step.\n\nGo to System Settings → Privacy & Security → Accessibility, find System Events, "
         "and enable it.",
         {"Open Accessibility Settings", "OK"}},
        {Kind::dialogTimeout, "Bounce Dialog Timed Out",
         "The bounce dialog did not appear in time. Make sure Logic Pro's window is visible and not minimized, then "
         "try again.",
         ok},
    };
    for (const auto &c : cases) {
        const qv::Alert alert = PreFlightAlert(c.error).alert();
        EXPECT_EQ(alert.title, QString::fromUtf8(c.title)) << c.error.description().toStdString();
        EXPECT_EQ(alert.message, QString::fromUtf8(c.message)) << c.error.description().toStdString();
        EXPECT_EQ(titlesOf(alert), c.buttons) << c.error.description().toStdString();
    }
}

TEST(PreFlightAlert, EachButtonAsksForItsOwnAction)
{
    using Action = PreFlightAlert::Action;
    const PreFlightAlert systemEvents(Kind::systemEventsNotAuthorized);
    EXPECT_EQ(systemEvents.actionFor(0), Action::requestAutomationPermission);
    EXPECT_EQ(systemEvents.actionFor(1), Action::openAutomationSettings);
    EXPECT_EQ(systemEvents.actionFor(2), Action::none);
    EXPECT_EQ(systemEvents.actionFor(std::nullopt), Action::none) << "closed without a button";

    const PreFlightAlert accessibility(Kind::systemEventsAccessibilityNotGranted);
    EXPECT_EQ(accessibility.actionFor(0), Action::openAccessibilitySettings);
    EXPECT_EQ(accessibility.actionFor(1), Action::none);
    EXPECT_EQ(PreFlightAlert(Kind::logicNotRunning).actionFor(0), Action::none);
}
