#pragma once

#include "app/shellviews.h"
#include "onboarding/onboardingtimings.h"
#include "platform/alertpresenter.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/filerevealer.h"
#include "platform/folderchooser.h"
#include "platform/notifier.h"
#include "platform/statusitem.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace qv {

// What the application and the journeys choose differently: time, threads,
// file events, how the user is asked and what the desktop shows.
struct WiringRuntime {
    enum class FileEventSource {
        // inotify over the home folder and the volume folders: the simulated
        // Logic writes real files.
        inotify,
        // The simulator's own events, in step with its clock.
        simulator,
    };

    std::unique_ptr<Clock> clock;
    std::unique_ptr<Executor> gui;
    std::unique_ptr<Executor> automation;
    std::unique_ptr<Executor> scriptQueue;
    std::unique_ptr<Executor> orchestrator;
    std::unique_ptr<Executor> background;
    FileEventSource fileEvents = FileEventSource::inotify;
    std::unique_ptr<AlertPresenter> alerts;
    std::unique_ptr<FolderChooser> folderChooser;
    std::unique_ptr<Notifier> notifier;
    std::unique_ptr<FileRevealer> revealer;
    // The item of each menu-bar controller.
    std::function<std::unique_ptr<StatusItem>()> makeStatusItem;
    OnboardingTimings onboardingTimings;
    // Ends the process.
    std::function<void()> quit;
    // None: the application's own views.
    std::optional<ShellViews> views;

    // The running application: real time sped up by the factor, the GUI
    // thread through the context's event loop, a worker thread per strand,
    // and the desktop's own dialogs, notifications and tray.
    static WiringRuntime application(double speedUp, QObject &guiContext);
};

} // namespace qv
