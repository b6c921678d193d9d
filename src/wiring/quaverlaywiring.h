#pragma once

#include "app/applicationmover.h"
#include "app/feedupdater.h"
#include "app/quaverlayapp.h"
#include "onboarding/onboardingentry.h"
#include "pipeline/currentappstate.h"
#include "pipeline/telemetry.h"
#include "platform/linux/curlhttpclient.h"
#include "platform/linux/filesystembundlefiles.h"
#include "platform/linux/inotifyfileevents.h"
#include "platform/linux/qprocesslauncher.h"
#include "platform/linux/settingskeyvaluestore.h"
#include "platform/linux/syslogsystemlog.h"
#include "platform/sim/simdiskimages.h"
#include "platform/sim/simlogicpro.h"
#include "platform/sim/simmacos.h"
#include "platform/stoppablehttpclient.h"
#include "wiring/wiringruntime.h"

#include <memory>

namespace qv {

// The composition root: the whole application built from its ports and
// backends, over a simulated macOS whose Logic Pro has the project open.
// The application and the journeys both build it; they differ only in the
// runtime they hand in.
class QuaverlayWiring {
public:
    QuaverlayWiring(WiringRuntime runtime, SimProject project);
    // Stops the requests under way, then ends the worker threads: their
    // queued work uses the services.
    ~QuaverlayWiring();

    QuaverlayWiring(const QuaverlayWiring &) = delete;
    QuaverlayWiring &operator=(const QuaverlayWiring &) = delete;

    QuaverlayApp &app() { return *m_app; }
    SimMacOS &mac() { return m_mac; }
    SimLogicPro &logic() { return m_logic; }
    Clock &clock() { return *m_runtime.clock; }

private:
    // The editor and the onboarding the application shows.
    ShellViews applicationViews();
    FileEvents &fileEvents();
    QuaverlayApp::Services appServices();

    WiringRuntime m_runtime;
    SyslogSystemLog m_systemLog;
    SimMacOS m_mac;
    SimLogicPro m_logic;
    std::unique_ptr<InotifyFileEvents> m_inotify;
    SettingsKeyValueStore m_defaults;
    CurlHttpClient m_http;
    // What the application asks of the network; telemetry keeps its own
    // bounded flush at exit.
    StoppableHttpClient m_requests{m_http};
    CurrentAppState m_currentAppState;
    Telemetry m_telemetry;
    FeedUpdater m_updater;
    QProcessLauncher m_processes;
    FileSystemBundleFiles m_bundleFiles;
    SimDiskImages m_diskImages;
    ApplicationMover m_mover;
    OnboardingEntry m_onboarding;
    std::unique_ptr<QuaverlayApp> m_app;
};

} // namespace qv
