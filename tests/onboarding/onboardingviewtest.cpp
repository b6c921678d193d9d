#include "flowfixture.h"
#include "widgettexts.h"

#include "app/shellviews.h"
#include "guisupport/darkpalette.h"
#include "guisupport/focuspictures.h"
#include "guisupport/shotrecorder.h"
#include "onboarding/accessibilityscreen.h"
#include "onboarding/instructionspage.h"
#include "onboarding/instructionsscreen.h"
#include "onboarding/instructionsview.h"
#include "onboarding/logicprojectscreen.h"
#include "onboarding/onboardingentry.h"
#include "onboarding/onboardingview.h"
#include "onboarding/progressdots.h"
#include "onboarding/setupstemsscreen.h"
#include "onboarding/suggestedgroupcard.h"
#include "onboarding/welcomescreen.h"
#include "ui/elidedlabel.h"
#include "ui/palette.h"

#include <QApplication>
#include <QMap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include <algorithm>

namespace qv::test {
namespace {

// The progress dots as drawn: how many, and which is lit in the accent
// colour (-1 for none).
struct DrawnDots {
    int count = 0;
    int lit = -1;

    friend bool operator==(const DrawnDots &, const DrawnDots &) = default;
    friend void PrintTo(const DrawnDots &dots, std::ostream *out) { *out << dots.count << " lit " << dots.lit; }
};

DrawnDots drawnDots(ProgressDots &dots)
{
    const QImage image = dots.grab().toImage();
    const QRgb background = image.pixel(0, 0);
    // The row through the dots' middles is the one they cover most.
    int middle = 0;
    int mostCovered = 0;
    for (int y = 0; y < image.height(); ++y) {
        int covered = 0;
        for (int x = 0; x < image.width(); ++x) {
            covered += image.pixel(x, y) != background;
        }
        if (covered > mostCovered) {
            mostCovered = covered;
            middle = y;
        }
    }
    const QRgb accent = Palette::color(ColorRole::accent, dots.palette()).rgb();
    DrawnDots drawn;
    for (int x = 0; x < image.width();) {
        if (image.pixel(x, middle) == background) {
            ++x;
            continue;
        }
        int end = x;
        while (end < image.width() && image.pixel(end, middle) != background) {
            ++end;
        }
        if (image.pixel((x + end) / 2, middle) == accent) {
            drawn.lit = drawn.count;
        }
        ++drawn.count;
        x = end;
    }
    return drawn;
}

class OnboardingViewTest : public FlowFixture {
protected:
    explicit OnboardingViewTest(SimProject project = SimProject::demo())
        : FlowFixture(std::move(project))
    {
    }

    std::unique_ptr<OnboardingView> makeView(QSize size = QSize(900, 600))
    {
        auto view = std::make_unique<OnboardingView>(coordinator(), app.app(), services(), timings);
        view->resize(size);
        view->show();
        QCoreApplication::processEvents();
        return view;
    }

    static QWidget &currentScreen(OnboardingView &view)
    {
        return *view.findChild<QStackedWidget *>()->currentWidget();
    }

    static void press(OnboardingView &view, const QString &text)
    {
        QAbstractButton *button = visibleButton(view, text);
        ASSERT_NE(button, nullptr) << text.toStdString();
        button->click();
    }

    // Pictures of this test's steps, under the test's name, once pending
    // layout requests have been handled, as before any paint.
    void shot(QWidget &widget, const QString &step)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (!m_shots) {
            m_shots.emplace(QStringLiteral("onboarding-")
                            + QString::fromStdString(testing::UnitTest::GetInstance()->current_test_info()->name()));
        }
        m_shots->shot(widget, step);
    }

private:
    std::optional<ShotRecorder> m_shots;
};

TEST_F(OnboardingViewTest, FirstLaunchJourneyThroughEveryScreen)
{
    setTrusted(false);
    logic().quit();
    const auto view = makeView();
    auto *dots = view->findChild<ProgressDots *>();
    EXPECT_TRUE(dots->isHidden()) << "no dots on the welcome screen";
    EXPECT_EQ(visiblePlainTexts(currentScreen(*view)),
              QStringList({QStringLiteral("Quaverlay"),
                           QStringLiteral("Stem bouncing in Logic Pro, automated.\nDefine your groups once. Press one "
                                          "button.\nEvery stem, printed exactly as-is.")}));
    EXPECT_FALSE(currentScreen(*view).findChildren<QLabel *>().first()->pixmap().isNull()) << "the logo";
    shot(*view, QStringLiteral("welcome-light"));

    press(*view, QStringLiteral("Get Started"));
    EXPECT_EQ(screen(), OnboardingScreen::accessibility);
    EXPECT_FALSE(dots->isHidden());
    EXPECT_EQ(dots->current(), OnboardingScreen::accessibility);
    const QList<ShownText> accessibilityTexts{
        {QStringLiteral("One permission to grant"), {}},
        {QStringLiteral("Quaverlay needs Accessibility access to click Logic's bounce dialog. Without it, bounce "
                        "confirmation cannot be automated."),
         {}},
        {QStringLiteral("Open System Settings → Privacy & Security → Accessibility and enable Quaverlay."),
         {QStringLiteral("System Settings → Privacy & Security → Accessibility")}}};
    EXPECT_EQ(visibleTexts(currentScreen(*view)), accessibilityTexts);
    ASSERT_TRUE(qv::test::waitUntil([&] { return mac().accessibility().trustPrompts() == 1; }));
    shot(*view, QStringLiteral("accessibility-untrusted"));

    setTrusted(true);
    ASSERT_TRUE(qv::test::waitUntil([&] { return screen() == OnboardingScreen::logicProject; }));
    ASSERT_TRUE(qv::test::waitUntil([&] { return coordinator().logicStatus() == LogicDetectionStatus::waiting(); }));
    EXPECT_TRUE(visiblePlainTexts(currentScreen(*view)).contains(QStringLiteral("Waiting for Logic Pro…")));
    EXPECT_EQ(visibleButton(*view, QStringLiteral("Continue")), nullptr);
    shot(*view, QStringLiteral("logic-waiting"));

    logic().launch(false);
    ASSERT_TRUE(qv::test::waitUntil([&] { return visibleButton(*view, QStringLiteral("Continue")) != nullptr; }));
    EXPECT_TRUE(visiblePlainTexts(currentScreen(*view)).contains(QStringLiteral("Logic Pro detected")));
    press(*view, QStringLiteral("Continue"));
    ASSERT_TRUE(qv::test::waitUntil([&] {
        return visiblePlainTexts(currentScreen(*view)).contains(OnboardingFlow::kNoProjectError);
    }));
    shot(*view, QStringLiteral("logic-no-project"));

    logic().quit();
    ASSERT_TRUE(qv::test::waitUntil([&] { return visibleButton(*view, QStringLiteral("Continue")) == nullptr; }));
    EXPECT_TRUE(visiblePlainTexts(currentScreen(*view)).contains(OnboardingFlow::kNoProjectError));

    timings.projectPause = std::chrono::milliseconds(300);
    logic().launch(true);
    const QString project = QStringLiteral("Project: ") + logic().project().name;
    ASSERT_TRUE(qv::test::waitUntil([&] { return visiblePlainTexts(currentScreen(*view)).contains(project); }));
    shot(*view, QStringLiteral("logic-project-detected"));

    ASSERT_TRUE(qv::test::waitUntil([&] { return screen() == OnboardingScreen::instructions; }));
    EXPECT_EQ(dots->current(), OnboardingScreen::instructions);
    shot(*view, QStringLiteral("instructions"));
    press(*view, QStringLiteral("Full FAQ at quaverlay.example"));
    EXPECT_EQ(mac().workspace().openedUrls(), QList<QUrl>({InstructionsPage::kFaqUrl}));

    press(*view, QStringLiteral("Next"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !coordinator().suggestedGroups().isEmpty(); }));
    EXPECT_EQ(screen(), OnboardingScreen::setUpStems);
    shot(*view, QStringLiteral("set-up-stems"));
    press(*view, QStringLiteral("Next"));
    EXPECT_TRUE(coordinator().isComplete());
}

TEST_F(OnboardingViewTest, TheStackTheDotsAndTheFrameFollowTheOrderOfTheScreens)
{
    // Each screen's widget: a screen put into the order needs its line here.
    const QMap<OnboardingScreen, const QMetaObject *> widgetOf{
        {OnboardingScreen::welcome, &WelcomeScreen::staticMetaObject},
        {OnboardingScreen::accessibility, &AccessibilityScreen::staticMetaObject},
        {OnboardingScreen::logicProject, &LogicProjectScreen::staticMetaObject},
        {OnboardingScreen::instructions, &InstructionsScreen::staticMetaObject},
        {OnboardingScreen::setUpStems, &SetUpStemsScreen::staticMetaObject},
    };
    // The test moves the flow itself; held, no poll moves it too.
    automation.hold();
    const auto view = makeView();
    const auto *stack = view->findChild<QStackedWidget *>();
    auto *dots = view->findChild<ProgressDots *>();
    ASSERT_EQ(stack->count(), OnboardingOrder::size());
    const int dotCount = int(std::ranges::count_if(OnboardingOrder::kSteps, &OnboardingOrder::Step::hasDot));

    int dotsBefore = 0;
    for (int place = 0; place < OnboardingOrder::size(); ++place) {
        const OnboardingOrder::Step step = OnboardingOrder::kSteps[place];
        SCOPED_TRACE(testing::PrintToString(step.screen));
        ASSERT_TRUE(widgetOf.contains(step.screen)) << "a screen without its widget";
        toScreen(step.screen);
        EXPECT_EQ(stack->currentIndex(), place);
        EXPECT_STREQ(stack->currentWidget()->metaObject()->className(), widgetOf[step.screen]->className());
        EXPECT_EQ(dots->isHidden(), !step.hasDot);
        if (step.hasDot) {
            EXPECT_EQ(drawnDots(*dots), (DrawnDots{dotCount, dotsBefore}));
            ++dotsBefore;
        }
    }
}

TEST_F(OnboardingViewTest, WelcomeScreenInTheDarkPalette)
{
    const QPalette light = QApplication::palette();
    QApplication::setPalette(darkPalette());
    {
        const auto view = makeView();
        shot(*view, QStringLiteral("welcome-dark"));
        EXPECT_NE(qobject_cast<WelcomeScreen *>(&currentScreen(*view)), nullptr);
    }
    QApplication::setPalette(light);
}

TEST_F(OnboardingViewTest, AccessibilityGrantedState)
{
    completedBefore();
    automation.hold();
    const auto view = makeView();
    coordinator().setAccessibilityGranted();
    EXPECT_EQ(visiblePlainTexts(currentScreen(*view)),
              QStringList({QStringLiteral("One permission to grant"), QStringLiteral("Accessibility granted")}));
    EXPECT_EQ(visibleButton(*view, QStringLiteral("Check Again")), nullptr);
    shot(*view, QStringLiteral("accessibility-granted"));
}

TEST_F(OnboardingViewTest, InstructionsPageTexts)
{
    InstructionsView page;
    const QList<ShownText> expected{
        {QStringLiteral("How Quaverlay works"), {}},
        {QStringLiteral("Quaverlay automates Logic Pro's bounce dialog so you can export every stem group hands-free — "
                        "no clicking, no babysitting."),
         {}},
        {QStringLiteral("1."), {}},
        {QStringLiteral("Prepare your Logic Project"), {}},
        {QStringLiteral("In your project, set your loop cycle end points where you want them."), {}},
        {QStringLiteral("Bounce Format"), {}},
        {QStringLiteral("Open Logic's bounce dialog like you normally would (Command+B), dial in your settings (WAV, "
                        "MP3, 24-bit, 48k, etc.), then hit Cancel. Quaverlay reads those settings automatically and "
                        "uses them for every stem."),
         {QStringLiteral("Cancel")}},
        {QStringLiteral("2."), {}},
        {QStringLiteral("Set your Stem Groups"), {}},
        {QStringLiteral("Quaverlay recommends groupings based on common track title keywords to get you started. Drag "
                        "and drop from the track list on the left or from one stem group to another. Add stem groups "
                        "with the + (New Group) button. Re-title groups by double-clicking the group name. Re-order "
                        "groups by dragging them, and drag tracks between groups as you wish. Now no track is missed "
                        "or double-counted."),
         {QStringLiteral("+ (New Group)")}},
        {QStringLiteral("Track Stacks"), {}},
        {QStringLiteral("Track Stacks make organizing stems easier. Logic's Folder Stacks and Summing Stacks work "
                        "naturally with Quaverlay: an open stack shows its subtracks individually, so Quaverlay treats "
                        "them as separate tracks. A closed stack registers as one summed track — exactly like soloing "
                        "the stack and bouncing it by hand."),
         {QStringLiteral("open"), QStringLiteral("closed")}},
        {QStringLiteral("3."), {}},
        {QStringLiteral("Bounce"), {}},
        {QStringLiteral("Hit “Bounce All Stems”. Confirm the location for your stem bounces and your preferred naming "
                        "conventions. Let Quaverlay do the rest."),
         {QStringLiteral("“Bounce All Stems”")}},
    };
    QList<ShownText> shown;
    for (const ShownText &text : visibleTexts(page)) {
        if (!text.text.isEmpty()) {
            shown.append(text);
        }
    }
    EXPECT_EQ(shown, expected);
    EXPECT_NE(visibleButton(page, QStringLiteral("Full FAQ at quaverlay.example")), nullptr);
}

TEST_F(OnboardingViewTest, InstructionsScrollAtTheMinimumSizeAndNextStaysInView)
{
    toScreen(OnboardingScreen::instructions);
    const auto view = makeView(QSize(680, 520));
    auto *page = view->findChild<InstructionsView *>();
    EXPECT_GT(page->verticalScrollBar()->maximum(), 0);
    QAbstractButton *next = visibleButton(*view, QStringLiteral("Next"));
    ASSERT_NE(next, nullptr);
    const QRect nextInView(next->mapTo(view.get(), QPoint(0, 0)), next->size());
    EXPECT_TRUE(view->rect().contains(nextInView));
    shot(*view, QStringLiteral("instructions-minimum-size"));
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    shot(*view, QStringLiteral("instructions-end"));
}

// Every widget the keyboard's Tab reaches in the window, in the order it reaches them.
QList<QWidget *> tabStops(QWidget &window)
{
    QList<QWidget *> stops;
    for (QWidget *widget = window.nextInFocusChain(); widget != &window; widget = widget->nextInFocusChain()) {
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
            stops.append(widget);
        }
    }
    return stops;
}

class TabStopsTest : public OnboardingViewTest, public testing::WithParamInterface<OnboardingScreen> {
protected:
    TabStopsTest()
        : OnboardingViewTest(projectWithTracks({QStringLiteral("Kick"), QStringLiteral("Lead Vox")}))
    {
    }
};

// A scroll area without a frame used to take the focus and show none of it.
// Shown here is a change the eye catches along every side of the widget.
TEST_P(TabStopsTest, EveryTabStopShowsTheFocus)
{
    toScreen(GetParam());
    const auto view = makeView();
    if (GetParam() == OnboardingScreen::setUpStems) {
        ASSERT_TRUE(qv::test::waitUntil([&] { return !coordinator().suggestedGroups().isEmpty(); }));
    }
    const QList<QWidget *> stops = tabStops(*view);
    ASSERT_FALSE(stops.isEmpty());
    for (qsizetype i = 0; i < stops.size(); ++i) {
        QWidget *stop = stops[i];
        const auto *button = qobject_cast<QAbstractButton *>(stop);
        const std::string what = stop->metaObject()->className() + (button ? " " + button->text().toStdString() : "");
        // In sight before the Tab, when its first picture is taken.
        for (QWidget *outer = stop->parentWidget(); outer; outer = outer->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(outer)) {
                area->ensureWidgetVisible(stop);
            }
        }
        const FocusPictures pictures = FocusPictures::of(*stop);
        EXPECT_TRUE(pictures.tookTheFocus) << what;
        EXPECT_GE(pictures.weakestSide(4), 3.0) << what;
        shot(*view, QStringLiteral("tab-stop-%1").arg(i + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TabStopsTest,
                         testing::Values(OnboardingScreen::instructions, OnboardingScreen::setUpStems),
                         [](const auto &info) {
                             return info.param == OnboardingScreen::instructions ? "Instructions" : "SetUpStems";
                         });

TEST_F(OnboardingViewTest, TwoWindowsOnOneCoordinatorVisitEveryScreenOnce)
{
    QList<std::optional<OnboardingScreen>> visited;
    QObject::connect(&coordinator(), &OnboardingCoordinator::currentScreenIndexChanged,
                     [&] { visited.append(screen()); });
    const auto first = makeView();
    const auto second = makeView();
    press(*first, QStringLiteral("Get Started"));
    EXPECT_EQ(visibleButton(*second, QStringLiteral("Get Started")), nullptr) << "the second window follows";
    ASSERT_TRUE(qv::test::waitUntil([&] { return screen() == OnboardingScreen::instructions; }));
    press(*second, QStringLiteral("Next"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !coordinator().suggestedGroups().isEmpty(); }));
    press(*first, QStringLiteral("Next"));

    EXPECT_EQ(visited, QList<std::optional<OnboardingScreen>>({OnboardingScreen::accessibility,
                                                               OnboardingScreen::logicProject,
                                                               OnboardingScreen::instructions,
                                                               OnboardingScreen::setUpStems}));
    EXPECT_TRUE(coordinator().isComplete());
}

TEST_F(OnboardingViewTest, OutsideNamesAreShownAsPlainText)
{
    completedBefore();
    automation.hold();
    toScreen(OnboardingScreen::logicProject);
    const auto view = makeView();
    coordinator().setLogicStatus(LogicDetectionStatus::projectDetected(QStringLiteral("<b>Mix</b> & <i>Co</i>")));
    const QString line = QStringLiteral("Project: <b>Mix</b> & <i>Co</i>");
    EXPECT_EQ(visiblePlainTexts(currentScreen(*view)).count(line), 2);
    for (const QLabel *label : view->findChildren<QLabel *>()) {
        if (label->text() == line) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    }
}

class SetUpStemsViewTest : public OnboardingViewTest {
protected:
    SetUpStemsViewTest()
        : OnboardingViewTest(projectWithTracks({QStringLiteral("Kick"), QStringLiteral("Snare"), QStringLiteral("Lead Vox")}))
    {
    }

    // The line of a card's tracks, the one label that takes two lines.
    static const ElidedLabel *trackLine(const QWidget &card)
    {
        for (const ElidedLabel *label : card.findChildren<ElidedLabel *>()) {
            if (label->maxLines() == 2) {
                return label;
            }
        }
        ADD_FAILURE() << "no line of tracks";
        return nullptr;
    }

    static QList<std::pair<QString, QString>> cards(const QWidget &root)
    {
        QList<std::pair<QString, QString>> result;
        for (const SuggestedGroupCard *card : root.findChildren<SuggestedGroupCard *>()) {
            result.append({card->group().name, trackLine(*card)->text()});
        }
        return result;
    }
};

TEST_F(SetUpStemsViewTest, ShowsTheTracksFoundAndTheSuggestedGroups)
{
    toScreen(OnboardingScreen::setUpStems);
    const auto view = makeView();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !coordinator().suggestedGroups().isEmpty(); }));
    const QStringList texts = visiblePlainTexts(currentScreen(*view));
    EXPECT_TRUE(texts.contains(QStringLiteral("3 tracks found")));
    EXPECT_EQ(cards(*view), (QList<std::pair<QString, QString>>{{QStringLiteral("Drums"), QStringLiteral("Kick, Snare")},
                                                                {QStringLiteral("Vocals"), QStringLiteral("Lead Vox")}}));
    shot(*view, QStringLiteral("set-up-stems-found"));
}

TEST_F(SetUpStemsViewTest, ImportingAndFailureRows)
{
    HoldingExecutor importStrand;
    HoldingExecutor gui;
    app.automation = &importStrand;
    app.gui = &gui;
    app.app();
    importStrand.hold();
    gui.hold();
    toScreen(OnboardingScreen::setUpStems);
    const auto view = makeView();
    logic().quit();
    importStrand.release();
    gui.runNext();
    EXPECT_TRUE(visiblePlainTexts(currentScreen(*view)).contains(QStringLiteral("Importing tracks from Logic…")));
    shot(*view, QStringLiteral("set-up-stems-importing"));

    gui.release();
    EXPECT_TRUE(visiblePlainTexts(currentScreen(*view))
                    .contains(QStringLiteral("Track import failed — is Logic open with a project?")));
    EXPECT_TRUE(visiblePlainTexts(currentScreen(*view))
                    .contains(QStringLiteral("No suggestions yet. Use the Stem Group editor to create groups manually.")));
    EXPECT_TRUE(cards(*view).isEmpty());
    shot(*view, QStringLiteral("set-up-stems-failed"));
}

TEST_F(SetUpStemsViewTest, ALongTrackListTakesTwoLinesAtMost)
{
    toScreen(OnboardingScreen::setUpStems);
    const auto view = makeView();
    StemGroup crowded = StemGroup::withName(QStringLiteral("Strings"), 0);
    for (int i = 1; i <= 60; ++i) {
        crowded.trackNames.append(QStringLiteral("Violin Section %1").arg(i));
    }
    coordinator().setSuggestedGroups({crowded});
    QCoreApplication::processEvents();
    const QString shown = trackLine(*view->findChild<SuggestedGroupCard *>())->text();
    EXPECT_EQ(shown.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…")));
    shot(*view, QStringLiteral("set-up-stems-crowded"));
}

TEST_F(SetUpStemsViewTest, LongAndRightToLeftNamesStayWithinTheirCards)
{
    toScreen(OnboardingScreen::setUpStems);
    StemGroup longName = StemGroup::withName(QString(300, QLatin1Char('g')), 0);
    longName.trackNames = {QString(300, QLatin1Char('x')), QStringLiteral("<b>x</b>")};
    // "Hebrew vocals", in Hebrew, many times over.
    StemGroup hebrew = StemGroup::withName(QStringLiteral("\u05e9\u05d9\u05e8\u05d4 \u05e2\u05d1\u05e8\u05d9\u05ea ").repeated(30), 1);
    hebrew.trackNames = {QString(300, QLatin1Char('y'))};
    for (const QSize size : {QSize(680, 520), QSize(1600, 1000)}) {
        const auto view = makeView(size);
        // In place of what the screen's own import suggests.
        ASSERT_TRUE(qv::test::waitUntil([&] { return !coordinator().suggestedGroups().isEmpty(); }));
        coordinator().setSuggestedGroups({longName, hebrew});
        QCoreApplication::processEvents();
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        shot(*view, QString::fromStdString(at));
        auto *area = currentScreen(*view).findChild<QScrollArea *>();
        ASSERT_NE(area, nullptr);
        EXPECT_LE(area->widget()->width(), area->viewport()->width()) << at;
        for (SuggestedGroupCard *card : view->findChildren<SuggestedGroupCard *>()) {
            const QPoint left = card->mapTo(area->viewport(), QPoint(0, 0));
            EXPECT_GE(left.x(), 0) << at;
            EXPECT_LE(left.x() + card->width(), area->viewport()->width()) << at;
            const QList<ElidedLabel *> labels = card->findChildren<ElidedLabel *>();
            ASSERT_EQ(labels.size(), 2);
            EXPECT_TRUE(labels[0]->isElided()) << at << ": the name";
            EXPECT_EQ(labels[0]->text().isRightToLeft(), card->group().name.isRightToLeft());
            EXPECT_LE(labels[1]->text().count(QLatin1Char('\n')), 1) << at << ": the tracks";
        }
    }
}

class OneTrackViewTest : public OnboardingViewTest {
protected:
    OneTrackViewTest()
        : OnboardingViewTest(projectWithTracks({QStringLiteral("Bass DI")}))
    {
    }
};

TEST_F(OneTrackViewTest, OneTrackHasNoSingularForm)
{
    toScreen(OnboardingScreen::setUpStems);
    const auto view = makeView();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !coordinator().suggestedGroups().isEmpty(); }));
    EXPECT_TRUE(visiblePlainTexts(currentScreen(*view)).contains(QStringLiteral("1 tracks found")));
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

TEST_F(OnboardingViewTest, TheShellGetsOneCoordinatorAndAViewPerWindow)
{
    OnboardingEntry entry(app.defaults, systemLog, services(), timings);
    ShellViews views;
    entry.addTo(views);
    OnboardingCompletion *coordinator = views.onboardingCoordinator(app.app());
    ASSERT_NE(coordinator, nullptr);
    EXPECT_FALSE(coordinator->isComplete());

    const std::unique_ptr<QWidget> first(views.onboarding(app.app(), nullptr));
    const std::unique_ptr<QWidget> second(views.onboarding(app.app(), nullptr));
    EXPECT_NE(dynamic_cast<OnboardingView *>(first.get()), nullptr);
    EXPECT_NE(dynamic_cast<OnboardingView *>(second.get()), nullptr);
}

} // namespace
} // namespace qv::test
