#pragma once

#include "onboarding/onboardingcoordinator.h"
#include "onboarding/onboardingflow.h"
#include "onboarding/onboardingorder.h"
#include "platform/eventloopexecutor.h"
#include "screenprinter.h"
#include "support/appworld.h"
#include "support/holdingexecutor.h"
#include "support/recordingsystemlog.h"
#include "support/waituntil.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qv::test {

// A project holding exactly the named tracks.
inline SimProject projectWithTracks(const QStringList &names)
{
    SimProject project = SimProject::demo();
    project.name = QStringLiteral("Night Ride");
    project.tracks.clear();
    for (const QString &name : names) {
        SimTrack track;
        track.name = name;
        project.tracks.push_back(track);
    }
    return project;
}

// The onboarding of one or more windows over the application state on the
// simulator; short timings, the onboarding's automation inline unless held.
class FlowFixture : public testing::Test {
protected:
    using Ms = std::chrono::milliseconds;

    explicit FlowFixture(SimProject project = SimProject::demo())
        : app(std::move(project))
    {
    }

    SimMacOS &mac() { return app.world.mac; }
    SimLogicPro &logic() { return app.world.logic; }

    void setTrusted(bool trusted)
    {
        mac().configure([trusted](SimKnobs &knobs) { knobs.trusted = trusted; });
    }

    OnboardingCoordinator &coordinator()
    {
        if (!m_coordinator) {
            m_coordinator = std::make_unique<OnboardingCoordinator>(app.defaults, systemLog, automation, gui);
        }
        return *m_coordinator;
    }

    std::unique_ptr<OnboardingFlow> makeFlow()
    {
        return std::make_unique<OnboardingFlow>(coordinator(), app.app(), services(), timings);
    }

    OnboardingServices services()
    {
        return {mac().workspace(), mac().accessibility(), mac().scriptRunner(), mac().bundleInfo(), automation, gui};
    }

    std::optional<OnboardingScreen> screen() { return coordinator().currentScreen(); }

    // Moves the shared flow on to the screen, as its windows would.
    void toScreen(OnboardingScreen target)
    {
        while (coordinator().currentScreenIndex() < OnboardingOrder::placeOf(target)) {
            coordinator().advance(*screen());
        }
    }

    // Starts the flow past the welcome screen, as after an earlier launch.
    void completedBefore() { app.defaults.setValue(OnboardingCoordinator::kCompleteKey, true); }

    AppWorld app;
    RecordingSystemLog systemLog;
    HoldingExecutor automation;
    QObject guiContext;
    EventLoopExecutor gui{guiContext};
    OnboardingTimings timings{Ms(5), Ms(5), Ms(20)};

private:
    std::unique_ptr<OnboardingCoordinator> m_coordinator;
};

} // namespace qv::test
