#pragma once

#include "app/appicons.h"
#include "app/menubarcontroller.h"
#include "app/onboardingcompletion.h"
#include "guisupport/menuactions.h"
#include "model/applicationsupport.h"
#include "platform/inlineexecutor.h"
#include "platform/linux/qsystemtrayiconstatusitem.h"
#include "platform/virtualclock.h"
#include "support/recordingalertpresenter.h"
#include "wiring/quaverlaywiring.h"

#include <QDir>
#include <QLineEdit>
#include <QSettings>
#include <QMenu>
#include <QVBoxLayout>

namespace qv::test {

// The onboarding as far as the shell sees it: done or not, as the test says.
class FakeOnboarding : public OnboardingCompletion {
public:
    explicit FakeOnboarding(bool complete)
        : m_complete(complete)
    {
    }

    bool isComplete() const override { return m_complete; }

    void complete()
    {
        m_complete = true;
        Q_EMIT isCompleteChanged();
    }

private:
    bool m_complete;
};

// The whole application as the composition root builds it, on the
// simulator's virtual time with every executor inline: the shell with
// stand-ins for the editor (a text field, named "editor") and the
// onboarding (named "onboarding"), alerts recorded and quitting counted.
class JourneyApp {
public:
    // installed runs on the fresh installation, before the application starts.
    explicit JourneyApp(bool onboardingComplete = true, const std::function<void()> &installed = {})
        : onboarding(onboardingComplete)
    {
        // A fresh installation: no stem groups, templates or user defaults from an earlier test.
        QDir(applicationSupportPath()).removeRecursively();
        QSettings(QStringLiteral("Quaverlay"), QStringLiteral("Quaverlay")).clear();
        if (installed) {
            installed();
        }
        WiringRuntime runtime;
        auto clock = std::make_unique<VirtualClock>();
        this->clock = clock.get();
        runtime.clock = std::move(clock);
        runtime.gui = std::make_unique<InlineExecutor>();
        runtime.automation = std::make_unique<InlineExecutor>();
        runtime.scriptQueue = std::make_unique<InlineExecutor>();
        runtime.orchestrator = std::make_unique<InlineExecutor>();
        runtime.background = std::make_unique<InlineExecutor>();
        runtime.fileEvents = WiringRuntime::FileEventSource::simulator;
        auto recording = std::make_unique<RecordingAlertPresenter>();
        alerts = recording.get();
        runtime.alerts = std::move(recording);
        runtime.quit = [this] { ++quits; };
        runtime.makeStatusItem = [] { return std::make_unique<QSystemTrayIconStatusItem>(&AppIcons::statusIcon); };
        runtime.views = ShellViews{[this](AppState &) { return &onboarding; },
                                   [](AppState &, QWidget *parent) {
                                       auto *view = new QWidget(parent);
                                       view->setObjectName(QStringLiteral("onboarding"));
                                       return view;
                                   },
                                   [](AppState &, QWidget *parent) {
                                       auto *editor = new QWidget(parent);
                                       editor->setObjectName(QStringLiteral("editor"));
                                       auto *layout = new QVBoxLayout(editor);
                                       layout->addWidget(new QLineEdit(editor));
                                       layout->addStretch();
                                       return editor;
                                   }};
        wiring = std::make_unique<QuaverlayWiring>(std::move(runtime), SimProject::demo());
    }

    QuaverlayApp &app() { return wiring->app(); }
    AppState &state() { return wiring->app().appState(); }

    // The tray item's menu of the menu-bar controller made nth.
    QMenu &statusMenu(std::size_t nth = 0)
    {
        auto &item = static_cast<QSystemTrayIconStatusItem &>(app().menuBarControllers().at(nth)->statusItem());
        return *item.menu();
    }

    FakeOnboarding onboarding;
    VirtualClock *clock = nullptr;
    RecordingAlertPresenter *alerts = nullptr;
    int quits = 0;
    std::unique_ptr<QuaverlayWiring> wiring;
};

} // namespace qv::test
