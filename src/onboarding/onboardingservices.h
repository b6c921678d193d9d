#pragma once

namespace qv {

class Accessibility;
class BundleInfo;
class Executor;
class ScriptRunner;
class Workspace;

// What the onboarding screens reach outside the application state: the ports,
// the automation strand on which every accessibility request and script of
// theirs runs (the one the application state uses, so requests never overlap),
// and the GUI executor their outcomes come back on.
struct OnboardingServices {
    Workspace &workspace;
    Accessibility &accessibility;
    ScriptRunner &scriptRunner;
    BundleInfo &bundle;
    Executor &automation;
    Executor &gui;
};

} // namespace qv
