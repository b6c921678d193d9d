#pragma once

namespace qv {

class ScriptRunner;

// Sends one harmless script to Logic Pro and one to System Events, directly on
// the calling thread, only so that macOS asks the user for Automation
// permission for both. The outcomes are logged and otherwise ignored.
void requestAutomationPermission(ScriptRunner &runner);

} // namespace qv
