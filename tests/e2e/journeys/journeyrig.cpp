#include "journeyrig.h"

#include "app/appstate.h"
#include "app/mainwindow.h"
#include "batch/batchbounceview.h"
#include "batch/batchstart.h"
#include "batch/bounceconfirmsheet.h"
#include "editor/coachmarkoverlay.h"
#include "editor/stemgroupeditorview.h"
#include "model/applicationsupport.h"
#include "onboarding/widgettexts.h"
#include "platform/eventloopexecutor.h"
#include "platform/inlineexecutor.h"
#include "platform/strandexecutor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::test {

namespace {

// Fast enough for the batch's waits, slow enough for the onboarding's polls to
// see each screen, and for the automation's short time-outs to hold on a
// machine busy with other tests.
constexpr double kApplicationSpeedUp = 10.0;

} // namespace

JourneyRig::JourneyRig(const QString &journey, SimProject project, Runtime runtime)
    : m_project(std::move(project))
    , m_runtime(runtime)
    , m_shots(journey)
{
    QDir(applicationSupportPath()).removeRecursively();
    QSettings(QStringLiteral("Quaverlay"), QStringLiteral("Quaverlay")).clear();
}

JourneyRig::~JourneyRig()
{
    end();
}

MainWindow &JourneyRig::launch(const std::function<void(SimMacOS &)> &beforeWindow)
{
    m_guiContext = std::make_unique<QObject>();
    auto alerts = std::make_unique<RecordingAlertPresenter>();
    m_alerts = alerts.get();
    WiringRuntime runtime;
    if (m_runtime == Runtime::application) {
        runtime = WiringRuntime::application(kApplicationSpeedUp, *m_guiContext);
    } else {
        runtime.clock = std::make_unique<VirtualClock>();
        runtime.gui = std::make_unique<EventLoopExecutor>(*m_guiContext);
        runtime.automation = std::make_unique<InlineExecutor>();
        runtime.scriptQueue = std::make_unique<InlineExecutor>();
        runtime.orchestrator = std::make_unique<StrandExecutor>();
        runtime.background = std::make_unique<InlineExecutor>();
        runtime.fileEvents = WiringRuntime::FileEventSource::simulator;
    }
    runtime.alerts = std::move(alerts);
    auto chooser = std::make_unique<AnsweringFolderChooser>();
    m_folderChooser = chooser.get();
    runtime.folderChooser = std::move(chooser);
    auto notifier = std::make_unique<RecordingNotifier>();
    m_notifier = notifier.get();
    runtime.notifier = std::move(notifier);
    auto revealer = std::make_unique<RecordingFileRevealer>();
    m_revealer = revealer.get();
    runtime.revealer = std::move(revealer);
    m_statusItems.clear();
    runtime.makeStatusItem = [this] {
        auto item = std::make_unique<RecordingStatusItem>();
        m_statusItems.push_back(item.get());
        return item;
    };
    m_quitRequests = 0;
    runtime.quit = [this] { ++m_quitRequests; };
    using Ms = std::chrono::milliseconds;
    runtime.onboardingTimings = {Ms(5), Ms(5), Ms(20)};

    m_wiring = std::make_unique<QuaverlayWiring>(std::move(runtime), m_project);
    m_hooks = JobStateHooks::on(state().bounceOrchestrator());
    if (beforeWindow) {
        beforeWindow(mac());
    }
    MainWindow *window = app().newWindow();
    QApplication::processEvents();
    return *window;
}

MainWindow &JourneyRig::relaunch()
{
    end();
    return launch();
}

StemGroupEditorView &JourneyRig::launchToEditor()
{
    MainWindow &shown = launch();
    if (visibleButton(shown, QStringLiteral("Get Started"))) {
        press(shown, QStringLiteral("Get Started"));
    }
    EXPECT_TRUE(qv::test::waitUntil([&] { return visibleButton(shown, QStringLiteral("Next")) != nullptr; }))
        << "the instructions";
    press(shown, QStringLiteral("Next"));
    EXPECT_TRUE(qv::test::waitUntil([&] {
        return visiblePlainTexts(shown).filter(QStringLiteral(" tracks found")).size() == 1;
    })) << "the tracks imported";
    press(shown, QStringLiteral("Next"));
    StemGroupEditorView &shownEditor = editor();
    EXPECT_TRUE(qv::test::waitUntil([&] {
        auto *overlay = static_cast<CoachMarkOverlay *>(shownEditor.coachMarkOverlay());
        if (overlay) {
            QTest::mouseClick(overlay->mainButton(), Qt::LeftButton);
        }
        return overlay == nullptr;
    })) << "the first-use guide dismissed";
    // It fades out before it goes; pictures are taken once it has.
    EXPECT_TRUE(qv::test::waitUntil([&] { return shownEditor.findChildren<CoachMarkOverlay *>().isEmpty(); }));
    return shownEditor;
}

StemGroupEditorView &JourneyRig::relaunchToEditor()
{
    end();
    return launchToEditor();
}

void JourneyRig::end()
{
    m_hooks.reset();
    m_wiring.reset();
    m_guiContext.reset();
}

AppState &JourneyRig::state()
{
    return app().appState();
}

MainWindow &JourneyRig::window()
{
    return *app().windows().first();
}

StemGroupEditorView &JourneyRig::editor()
{
    auto *editor = window().findChild<StemGroupEditorView *>();
    EXPECT_NE(editor, nullptr) << "the window shows no editor";
    return *editor;
}

BatchStart &JourneyRig::batchStart()
{
    return *editor().findChild<BatchStart *>();
}

std::unique_ptr<JobStateHooks::HeldJob> JourneyRig::holdAtFileWait(const QString &stemName,
                                                                   const std::function<void()> &start)
{
    const std::unique_ptr<JobStateHooks::HeldJob> starting = hooks().hold(OrchestratorState::triggeringBounce, stemName);
    std::unique_ptr<JobStateHooks::HeldJob> held = hooks().hold(OrchestratorState::awaitingFile, stemName);
    start();
    EXPECT_TRUE(qv::test::waitUntil([&] { return starting->isHeld(); })) << stemName.toStdString();
    QApplication::processEvents();
    static_cast<VirtualClock &>(wiring().clock()).advance(std::chrono::seconds(1));
    starting->release();
    EXPECT_TRUE(qv::test::waitUntil([&] { return held->isHeld(); })) << stemName.toStdString();
    return held;
}

void JourneyRig::shot(const QString &step)
{
    shot(window(), step);
}

void JourneyRig::shot(QWidget &widget, const QString &step)
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    m_shots.shot(widget, step);
}

void JourneyRig::press(const QWidget &root, const QString &text)
{
    QAbstractButton *button = visibleButton(root, text);
    ASSERT_NE(button, nullptr) << "no button " << text.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace qv::test
