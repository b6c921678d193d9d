#pragma once

#include "app/appstate.h"
#include "batch/batchbounceview.h"
#include "model/stemgroupmanager.h"
#include "pipeline/bounceorchestrator.h"
#include "support/appworld.h"
#include "support/batchharness.h"
#include "support/jobstatehooks.h"
#include "support/recordingfilerevealer.h"
#include "support/recordingnotifier.h"

#include <QTemporaryDir>

#include <memory>

namespace qv::test {

// The application state on the simulator with an output folder, a few stem
// groups of the demo project's tracks, the desktop services the batch screens
// use, recorded, and hooks into the orchestrator's states.
struct BatchScreensWorld {
    // Batches and retries run on the given executor, inline without one.
    explicit BatchScreensWorld(Executor *runs = nullptr, Executor *gui = nullptr)
    {
        appWorld.orchestrator = runs ? runs : appWorld.orchestrator;
        appWorld.gui = gui ? gui : appWorld.gui;
        hooks = JobStateHooks::on(orchestrator());
        app().setOutputFolder(QUrl::fromLocalFile(output.path()));
        setGroups({{"Drums", {"Kick", "Snare"}}, {"Bass", {"Bass DI"}}, {"Keys", {"Piano", "Rhodes"}}});
    }

    AppState &app() { return appWorld.app(); }
    BounceOrchestrator &orchestrator() { return app().bounceOrchestrator(); }

    void setGroups(const QList<QPair<QString, QStringList>> &groups)
    {
        QList<StemGroup> stemGroups;
        for (const auto &[name, tracks] : groups) {
            StemGroup group = StemGroup::withName(name, stemGroups.size());
            group.trackNames = tracks;
            stemGroups.append(group);
        }
        app().stemGroupManager().setStemGroups(stemGroups);
    }

    // Each job's status: "done", "skipped", "failed: " and its text...
    QStringList statuses() { return BatchHarness::statuses(orchestrator().snapshot()); }

    AppWorld appWorld;
    QTemporaryDir output;
    RecordingNotifier notifier;
    RecordingFileRevealer revealer;
    std::shared_ptr<JobStateHooks> hooks;
};

// The ids of the jobs a progress sheet shows.
inline QList<QUuid> jobIdsOf(const BatchBounceView &sheet)
{
    QList<QUuid> ids;
    for (const BounceJob &job : sheet.progress().jobs()) {
        ids.append(job.id);
    }
    return ids;
}

} // namespace qv::test
