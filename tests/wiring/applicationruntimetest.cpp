#include "app/appstate.h"
#include "app/diagnosticreporter.h"
#include "app/diagnosticupload.h"
#include "app/menubarmenu.h"
#include "app/updaterservice.h"
#include "model/stemgroupmanager.h"
#include "pipeline/bounceorchestrator.h"
#include "platform/sim/simtracklist.h"
#include "support/loopbackhttpserver.h"
#include "support/recordingalertpresenter.h"
#include "support/waituntil.h"
#include "wiring/journeyapp.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The application's own runtime: real time (sped up a thousand times), worker
// threads, inotify; a batch of the demo project under way.
class ApplicationRuntime : public testing::Test {
protected:
    void SetUp() override
    {
        qv::WiringRuntime runtime = qv::WiringRuntime::application(1000.0, *qApp);
        runtime.alerts = std::make_unique<qv::test::RecordingAlertPresenter>();
        runtime.quit = [this] {
            ++quits;
            atQuit = {state().bounceOrchestrator().snapshot().state, wiring->logic().trackList()->soloedTracks()};
        };
        runtime.views = qv::ShellViews{[this](qv::AppState &) { return &m_onboarding; }, {}, {}};
        wiring = std::make_unique<qv::QuaverlayWiring>(std::move(runtime), qv::SimProject::demo());
        wiring->app().newWindow();

        bool imported = false;
        state().importTracks(true, [&] { imported = true; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return imported; }));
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

TEST_F(ApplicationRuntime, QuitDuringABatchEndsTheRunAndShutsDownPromptly)
{
    ASSERT_TRUE(qv::test::waitUntil([&] { return qv::MenuBarMenu::isActive(state().bounceOrchestrator().snapshot().state); }));

    wiring->app().quit();
    EXPECT_EQ(quits, 1);
    wiring.reset();
}

TEST_F(ApplicationRuntime, QuitAndCancelFromTheStatusMenuQuitsOnceTheSolosAreCleared)
{
    auto &item = static_cast<qv::QSystemTrayIconStatusItem &>(wiring->app().menuBarControllers().at(0)->statusItem());
    const QString quitTitle = QStringLiteral("Quit Quaverlay (will cancel bounce)");
    ASSERT_TRUE(qv::test::waitUntil([&] { return qv::test::findAction(*item.menu(), quitTitle) != nullptr; }));
    qv::test::findAction(*item.menu(), quitTitle)->trigger();

    ASSERT_TRUE(qv::test::waitUntil([&] { return quits == 1; }));
    EXPECT_EQ(atQuit.state, qv::OrchestratorState::idle);
    EXPECT_EQ(atQuit.soloed, QStringList());
    wiring.reset();
}

// What is under way when the user quits: a request to a server that accepts
// and never answers.
enum class Request { updateCheck, diagnosticSend };

void PrintTo(Request request, std::ostream *out)
{
    *out << (request == Request::updateCheck ? "UpdateCheck" : "DiagnosticSend");
}

// The application on its own runtime, its update feed and diagnostics
// backend at that server.
class QuitWithARequestUnderWay : public testing::TestWithParam<Request> {
protected:
    void SetUp() override
    {
        m_server.setDefaultAnswer({200, {}, {}, true});
        QSettings settings(QStringLiteral("Quaverlay"), QStringLiteral("Quaverlay"));
        settings.clear();
        settings.setValue(qv::FeedUpdater::feedUrlKey(), m_server.url(QStringLiteral("/feed.json")).toString());
        settings.setValue(qv::DiagnosticReporter::baseUrlKey(), m_server.origin());
        settings.sync();
        m_desktopBefore = desktopEntries();

        qv::WiringRuntime runtime = qv::WiringRuntime::application(1000.0, *qApp);
        runtime.alerts = std::make_unique<qv::test::RecordingAlertPresenter>();
        runtime.quit = [] {};
        runtime.views = qv::ShellViews{[this](qv::AppState &) { return &m_onboarding; }, {}, {}};
        wiring = std::make_unique<qv::QuaverlayWiring>(std::move(runtime), qv::SimProject::demo());
        wiring->app().newWindow();
    }

    void TearDown() override
    {
        wiring.reset();
        QSettings(QStringLiteral("Quaverlay"), QStringLiteral("Quaverlay")).clear();
        // A send cut short falls back to the Desktop, as any failed send does.
        for (const QString &added : desktopEntries()) {
            if (!m_desktopBefore.contains(added)) {
                QFile::remove(desktop() + u'/' + added);
            }
        }
    }

    static QString desktop() { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); }
    static QStringList desktopEntries() { return QDir(desktop()).entryList(QDir::Files); }

    std::unique_ptr<qv::QuaverlayWiring> wiring;
    qv::test::LoopbackHttpServer m_server;

private:
    qv::test::FakeOnboarding m_onboarding{true};
    QStringList m_desktopBefore;
};

TEST_P(QuitWithARequestUnderWay, ClosesTheWindowsAtOnceAndCancelsTheRequest)
{
    qv::AppState &state = wiring->app().appState();
    if (GetParam() == Request::updateCheck) {
        state.updaterService().checkForUpdates();
    } else {
        state.diagnosticReporter().submit(QStringLiteral("id"));
    }
    ASSERT_TRUE(m_server.waitForRequests(1));

    const auto started = std::chrono::steady_clock::now();
    wiring->app().quit();
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible()) << "on screen after the quit: " << window->metaObject()->className();
    }
    wiring.reset();

    // The server still holds the connection; only the client's cancel lets it go.
    EXPECT_LT(std::chrono::steady_clock::now() - started, qv::DiagnosticUpload::kRequestTimeout / 3);
    EXPECT_TRUE(m_server.waitForHangUps(1));
    EXPECT_EQ(m_server.requests().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Requests, QuitWithARequestUnderWay,
                         testing::Values(Request::updateCheck, Request::diagnosticSend),
                         [](const testing::TestParamInfo<Request> &info) { return testing::PrintToString(info.param); });

} // namespace
