#include "app/reporterworld.h"
#include "batch/batchbounceview.h"
#include "batch/batchscreensworld.h"
#include "batch/bounceconfirmsheet.h"
#include "batch/helpsheetview.h"
#include "editor/coachmarkoverlay.h"
#include "editor/duplicatenoticeview.h"
#include "editor/stemgroupeditormodel.h"
#include "editor/stemgroupeditorview.h"
#include "guisupport/darkpalette.h"
#include "guisupport/editordriver.h"
#include "guisupport/shotrecorder.h"
#include "guisupport/showninks.h"
#include "onboarding/flowfixture.h"
#include "onboarding/onboardingview.h"
#include "onboarding/widgettexts.h"
#include "platform/memorykeyvaluestore.h"
#include "platform/sim/simlogicpro.h"
#include "support/recordinghttpclient.h"
#include "ui/palette.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv::test {
namespace {

void settle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What a person reads is held to the guidelines' contrast: 4.5:1 for a text,
// 3:1 for the label on the accent fill and for a symbol, as for any fill.
double minimumFor(ShownInk::Kind kind)
{
    switch (kind) {
    case ShownInk::Kind::text:
        return Palette::minimumContrast(ColorRole::primary);
    case ShownInk::Kind::textOnAccent:
        return Palette::minimumContrast(ColorRole::onAccent);
    case ShownInk::Kind::symbol:
        break;
    }
    return Palette::minimumContrast(ColorRole::accent);
}

// The texts and symbols under the root that do not read on what is drawn behind them.
QStringList faintInks(QWidget &root)
{
    QStringList faint;
    for (const ShownInk &ink : shownInks(root)) {
        const double contrast = Palette::contrast(ink.color, ink.background);
        if (contrast < minimumFor(ink.kind)) {
            faint.append(QStringLiteral("%1: %2 on %3, %4:1")
                             .arg(ink.what, ink.color.name(QColor::HexArgb), ink.background.name())
                             .arg(contrast, 0, 'f', 2));
        }
    }
    return faint;
}

// The editor over the demo project, its tracks imported and some grouped:
// an empty group, a group of a hardware instrument, muted and unassigned
// tracks, the two tracks of one name that the notice points out, and a
// selected row.
struct EditorRig {
    explicit EditorRig(bool seenCoachMarks = true, bool imported = true)
    {
        world.defaults.setValue("hasSeenCoachMarks", seenCoachMarks);
        if (imported) {
            world.app().importTracks(false);
            QList<StemGroup> groups;
            for (const auto &[name, tracks] :
                 QList<std::pair<QString, QStringList>>{{"Drums", {"Kick", "Snare", "Hi-Hat"}},
                                                        {"Keys", {"Piano", "Rhodes"}},
                                                        {"Hardware", {"FX Impact"}},
                                                        {"Vocals", {}}}) {
                StemGroup group = StemGroup::withName(name, int(groups.size()));
                group.trackNames = tracks;
                groups.append(group);
            }
            world.app().stemGroupManager().replaceGroups(groups);
        }
        editor = std::make_unique<StemGroupEditorView>(world.app(), EditorServices{world.alerts, world.defaults});
        editor->resize(1100, 700);
        editor->show();
        settle();
        if (imported) {
            EditorDriver(*editor).click(QStringLiteral("Bass DI"));
        }
    }

    AppWorld world;
    std::unique_ptr<StemGroupEditorView> editor;
};

// The onboarding's fixture, driven by a row of the table rather than as a test of its own.
class OnboardingRig : public FlowFixture {
public:
    // The window on that screen, the flow's automation held unless it must run there.
    std::unique_ptr<OnboardingView> viewOn(OnboardingScreen screen, bool automationRuns = false)
    {
        if (!automationRuns) {
            automation.hold();
        }
        toScreen(screen);
        auto view = std::make_unique<OnboardingView>(coordinator(), app.app(), services(), timings);
        view->resize(900, 600);
        view->show();
        settle();
        return view;
    }

    using FlowFixture::coordinator;
    using FlowFixture::logic;
    using FlowFixture::setTrusted;

private:
    void TestBody() override {}
};

// Hands a screen, built and drawn in the light palette, to the check while it
// shows what its row is about.
using Check = std::function<void(QWidget &root)>;

struct Screen {
    const char *name;
    std::function<void(const Check &)> show;
};

std::unique_ptr<BatchBounceView> progressSheet(BatchScreensWorld &world)
{
    auto sheet = std::make_unique<BatchBounceView>(
        world.app(), BatchBounceView::Services{world.notifier, world.revealer, world.appWorld.world.mac.workspace()});
    sheet->show();
    return sheet;
}

// A batch whose second stem fails, whose third has no tracks and is skipped,
// and whose last waits its turn.
void runMixedBatch(BatchScreensWorld &world, BatchBounceView &sheet)
{
    world.setGroups({{"Drums", {"Kick", "Snare"}},
                     {"Bass", {"Bass DI"}},
                     {"Vocals", {}},
                     {"Keys", {"Piano", "Rhodes"}},
                     {"Strings", {"Strings"}}});
    SimLogicPro &logic = world.appWorld.world.logic;
    world.hooks->add(OrchestratorState::soling, "Bass", [&logic] {
        logic.configure([](SimLogicKnobs &knobs) { knobs.bounce.dialogAppears = false; });
    });
    world.hooks->add(OrchestratorState::soling, "Keys", [&logic] {
        logic.configure([](SimLogicKnobs &knobs) { knobs.bounce.dialogAppears = true; });
    });
    sheet.startBatch();
}

const Screen kScreens[] = {
    {"editor",
     [](const Check &check) {
         EditorRig rig;
         check(*rig.editor);
     }},
    {"editor-duplicate-names",
     [](const Check &check) {
         EditorRig rig;
         rig.editor->duplicateNotice().seeMoreButton()->click();
         settle();
         check(*rig.editor->duplicateNotice().popover());
     }},
    {"editor-empty",
     [](const Check &check) {
         EditorRig rig(true, false);
         check(*rig.editor);
     }},
    {"guide-bubble",
     [](const Check &check) {
         EditorRig rig(false);
         check(*static_cast<CoachMarkOverlay *>(rig.editor->coachMarkOverlay())->bubble());
     }},
    {"naming-sheet",
     [](const Check &check) {
         MemoryKeyValueStore defaults;
         QTemporaryDir output;
         const QDateTime start(QDate(2025, 3, 1), QTime(12, 0));
         Session session = Session::makeDefault(start);
         session.name = QStringLiteral("Song");
         session.outputFolder = QUrl::fromLocalFile(output.path());
         const QList<StemGroup> groups{StemGroup::withName(QStringLiteral("Drums"), 0),
                                       StemGroup::withName(QStringLiteral("Bass"), 1)};
         BounceConfirmSheet sheet(defaults, NamingPreview(session, session.name, groups, start),
                                  [](const QList<NamingElement> &) { return false; });
         sheet.show();
         settle();
         check(sheet);
     }},
    {"progress-sheet-under-way",
     [](const Check &check) {
         BatchScreensWorld world;
         const auto sheet = progressSheet(world);
         world.hooks->add(OrchestratorState::awaitingFile, "Keys", [&] { check(*sheet); });
         runMixedBatch(world, *sheet);
     }},
    {"progress-sheet-ended",
     [](const Check &check) {
         BatchScreensWorld world;
         const auto sheet = progressSheet(world);
         runMixedBatch(world, *sheet);
         ASSERT_FALSE(world.app().isBouncing());
         settle();
         check(*sheet);
     }},
    {"help-sheet",
     [](const Check &check) {
         ReporterWorld reporterWorld;
         RecordingHttpClient http;
         const std::unique_ptr<DiagnosticReporter> reporter = reporterWorld.reporter(http);
         HelpSheetView sheet(*reporter);
         sheet.show();
         settle();
         check(sheet);
     }},
    {"onboarding-welcome",
     [](const Check &check) {
         OnboardingRig rig;
         check(*rig.viewOn(OnboardingScreen::welcome));
     }},
    {"onboarding-accessibility",
     [](const Check &check) {
         OnboardingRig rig;
         rig.setTrusted(false);
         check(*rig.viewOn(OnboardingScreen::accessibility));
     }},
    {"onboarding-accessibility-granted",
     [](const Check &check) {
         OnboardingRig rig;
         const auto view = rig.viewOn(OnboardingScreen::accessibility);
         rig.coordinator().setAccessibilityGranted();
         check(*view);
     }},
    {"onboarding-logic-project-detected",
     [](const Check &check) {
         OnboardingRig rig;
         const auto view = rig.viewOn(OnboardingScreen::logicProject);
         rig.coordinator().setLogicStatus(LogicDetectionStatus::projectDetected(QStringLiteral("Midnight Drive")));
         check(*view);
     }},
    {"onboarding-logic-without-project",
     [](const Check &check) {
         OnboardingRig rig;
         rig.logic().quit();
         rig.logic().launch(false);
         const auto view = rig.viewOn(OnboardingScreen::logicProject, true);
         ASSERT_TRUE(waitUntil([&] { return visibleButton(*view, QStringLiteral("Continue")) != nullptr; }));
         visibleButton(*view, QStringLiteral("Continue"))->click();
         ASSERT_TRUE(waitUntil([&] { return shows(*view, OnboardingFlow::kNoProjectError); }));
         settle();
         check(*view);
     }},
    {"onboarding-instructions",
     [](const Check &check) {
         OnboardingRig rig;
         check(*rig.viewOn(OnboardingScreen::instructions));
     }},
    {"onboarding-set-up-stems",
     [](const Check &check) {
         OnboardingRig rig;
         const auto view = rig.viewOn(OnboardingScreen::setUpStems, true);
         ASSERT_TRUE(waitUntil([&] { return !rig.coordinator().suggestedGroups().isEmpty(); }));
         settle();
         check(*view);
     }},
};

// The application's palette as it was, whatever the test left it at.
class KeptPalette {
public:
    ~KeptPalette() { QApplication::setPalette(m_palette); }

private:
    const QPalette m_palette = QApplication::palette();
};

// The system switches between light and dark while the application runs, as
// at sunset: every text and symbol each screen shows takes the new palette's
// colours and reads on what lies behind it, in dark and back in light.
TEST(PaletteSwitchTest, EveryScreenReadsAfterASwitchToDarkAndBack)
{
    const KeptPalette kept;
    const QPalette light = QApplication::palette();
    const std::pair<QString, QPalette> phases[] = {{"light", light}, {"dark", darkPalette()}, {"light-again", light}};
    for (const Screen &screen : kScreens) {
        SCOPED_TRACE(screen.name);
        QApplication::setPalette(light);
        bool checked = false;
        screen.show([&](QWidget &root) {
            ShotRecorder shots(QStringLiteral("palette-switch-") + QString::fromLatin1(screen.name));
            for (const auto &[phase, palette] : phases) {
                QApplication::setPalette(palette);
                settle();
                shots.shot(*root.window(), phase);
                EXPECT_EQ(faintInks(root), QStringList()) << phase.toStdString();
            }
            checked = true;
        });
        EXPECT_TRUE(checked) << "the screen reached the state its row is about";
    }
}

} // namespace
} // namespace qv::test
