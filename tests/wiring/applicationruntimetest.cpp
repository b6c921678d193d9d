#include "app/appstate.h"
#include "app/menubarmenu.h"
#include "model/stemgroupmanager.h"
#include "pipeline/bounceorchestrator.h"
#include "platform/sim/simtracklist.h"
#include "support/recordingalertpresenter.h"
#include "wiring/journeyapp.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The application's own runtime: real time (sped up a thousand times), worker
// threads, inotify; a batch of the demo project under way.
class ApplicationRuntime : public testing::Test {
protected:
    void SetUp() override
    {
        qv::WiringRuntime runtime =
            qv::WiringRuntime::application(1000.0, *qApp, std::make_unique<qv::test::RecordingAlertPresenter>());
        runtime.quit = [this] {
            ++quits;
            atQuit = {state().bounceOrchestrator().snapshot().state, wiring->logic().trackList()->soloedTracks()};
        };
        runtime.views = qv::ShellViews{[this](qv::AppState &) { return &m_onboarding; }, {}, {}};
        wiring = std::make_unique<qv::QuaverlayWiring>(std::move(runtime), qv::SimProject::demo());
        wiring->app().newWindow();

        bool imported = false;
        state().importTracks(true, [&] { imported = true; });
        QTRY_VERIFY_WITH_TIMEOUT(imported, 10000);
        ASSERT_FALSE(state().stemGroupManager().stemGroups().isEmpty());
        ASSERT_TRUE(state().setOutputFolder(QUrl::fromLocalFile(m_output.path())));
        state().startBounce();
    }

    qv::AppState &state() { return wiring->app().appState(); }

    struct AtQuit {
        qv::OrchestratorState state = qv::OrchestratorState::idle;
        QStringList soloed;
    };

    std::unique_ptr<qv::QuaverlayWiring> wiring;
    int quits = 0;
    AtQuit atQuit;

private:
    qv::test::FakeOnboarding m_onboarding{true};
    QTemporaryDir m_output;
};

} // namespace

TEST_F(ApplicationRuntime, QuitDuringABatchEndsTheRunAndShutsDownPromptly)
{
    QTRY_VERIFY_WITH_TIMEOUT(qv::MenuBarMenu::isActive(state().bounceOrchestrator().snapshot().state), 10000);

    wiring->app().quit();
    EXPECT_EQ(quits, 1);
    wiring.reset();
}

TEST_F(ApplicationRuntime, QuitAndCancelFromTheStatusMenuQuitsOnceTheSolosAreCleared)
{
    auto &item = static_cast<qv::QSystemTrayIconStatusItem &>(wiring->app().menuBarControllers().at(0)->statusItem());
    const QString quitTitle = QStringLiteral("Quit Quaverlay (will cancel bounce)");
    QTRY_VERIFY_WITH_TIMEOUT(qv::test::findAction(*item.menu(), quitTitle), 10000);
    qv::test::findAction(*item.menu(), quitTitle)->trigger();

    QTRY_COMPARE_WITH_TIMEOUT(quits, 1, 10000);
    EXPECT_EQ(atQuit.state, qv::OrchestratorState::idle);
    EXPECT_EQ(atQuit.soloed, QStringList());
    wiring.reset();
}
