#include "batchscreensworld.h"
#include "batch/batchbounceview.h"
#include "batch/jobrowview.h"
#include "batch/systemsettingspane.h"
#include "batch/spinnerview.h"
#include "guisupport/darkpalette.h"
#include "guisupport/shotrecorder.h"
#include "guisupport/writtenorder.h"
#include "platform/sim/simlogicpro.h"
#include "support/holdingexecutor.h"
#include "ui/elidedlabel.h"
#include "ui/palette.h"
#include "ui/symbolicons.h"
#include "ui/symbollabel.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QMetaEnum>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimerEvent>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using qv::BatchBounceView;
using qv::JobRow;
using qv::OrchestratorState;

namespace {

// The Bass stem's bounce dialog never comes, so its job fails; the knob is
// turned back for the stems after it.
void failBassIn(qv::test::BatchScreensWorld &world)
{
    qv::SimLogicPro &logic = world.appWorld.world.logic;
    world.hooks->add(OrchestratorState::soling, "Bass",
                     [&logic] { logic.configure([](qv::SimLogicKnobs &knobs) { knobs.bounce.dialogAppears = false; }); });
    world.hooks->add(OrchestratorState::soling, "Keys",
                     [&logic] { logic.configure([](qv::SimLogicKnobs &knobs) { knobs.bounce.dialogAppears = true; }); });
}

// The one label under the widget that shows a symbol.
QLabel *symbolIn(const QWidget &widget)
{
    for (QLabel *label : widget.findChildren<QLabel *>()) {
        if (!label->pixmap().isNull()) {
            return label;
        }
    }
    return nullptr;
}

// Whether the label shows that symbol in the role's colour of the palette in use.
bool showsSymbol(const QLabel *label, const char *symbol, qv::ColorRole role)
{
    if (!label || label->pixmap().isNull()) {
        return false;
    }
    const QPixmap shown = label->pixmap();
    const QPixmap drawn =
        qv::SymbolIcons::pixmap(QString::fromLatin1(symbol), qv::Palette::color(role, qv::Palette::of(*label)),
                                qRound(shown.deviceIndependentSize().width()), shown.devicePixelRatio());
    return shown.toImage() == drawn.toImage();
}

bool summaryShows(const BatchBounceView &sheet, const char *symbol, qv::ColorRole role)
{
    const auto *summary = sheet.findChild<qv::SymbolLabel *>();
    return summary && summary->isVisible() && showsSymbol(symbolIn(*summary), symbol, role)
           && summary->textLabel()->text() == sheet.progress().summaryTitle();
}

std::unique_ptr<BatchBounceView> sheetIn(qv::test::BatchScreensWorld &world)
{
    auto sheet = std::make_unique<BatchBounceView>(
        world.app(), BatchBounceView::Services{world.notifier, world.revealer, world.appWorld.world.mac.workspace()});
    sheet->show();
    return sheet;
}

class BatchBounceViewTest : public ::testing::Test {
protected:
    std::unique_ptr<BatchBounceView> openSheet() { return sheetIn(world); }

    // Runs the sheet's batch to its end, as the editor asks for it after opening the sheet.
    void runBatch(BatchBounceView &sheet)
    {
        sheet.startBatch();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !world.app().isBouncing(); }));
    }

    QUuid jobId(int index) { return world.orchestrator().snapshot().queue.at(index).id; }

    JobRow rowOf(BatchBounceView &sheet, int index)
    {
        qv::JobRowView *view = sheet.row(jobId(index));
        return view ? view->row() : JobRow{};
    }

    void failBass() { failBassIn(world); }

    qv::test::BatchScreensWorld world;
};

TEST_F(BatchBounceViewTest, FollowsTheBatchToItsEndAndNotifiesOnce)
{
    auto sheet = openSheet();
    qv::test::ShotRecorder shots("progress-sheet");
    QString midTitle;
    world.hooks->add(OrchestratorState::awaitingFile, "Bass", [&] {
        midTitle = sheet->progress().progressDetail();
        EXPECT_EQ(rowOf(*sheet, 0).icon, JobRow::Icon::done);
        EXPECT_EQ(rowOf(*sheet, 1).icon, JobRow::Icon::spinner);
        EXPECT_EQ(rowOf(*sheet, 2).trailing, JobRow::Trailing::skip);
        EXPECT_TRUE(sheet->cancelButton()->isVisible());
        shots.shot(*sheet, "mid-batch");
    });
    EXPECT_TRUE(sheet->elapsedTimer().isActive());
    runBatch(*sheet);
    shots.shot(*sheet, "done");

    EXPECT_EQ(midTitle, "1 of 3 stems bounced");
    EXPECT_EQ(world.statuses(), (QStringList{"done", "done", "done"}));
    EXPECT_TRUE(sheet->progress().isComplete());
    EXPECT_FALSE(sheet->elapsedTimer().isActive());
    EXPECT_FALSE(sheet->cancelButton()->isVisible());
    EXPECT_TRUE(sheet->openInFinderButton()->isVisible());
    EXPECT_TRUE(sheet->progress().summaryTitle().startsWith("Done · 3 stems · "));
    EXPECT_TRUE(summaryShows(*sheet, "checkmark-circle-fill", qv::ColorRole::success));
    ASSERT_EQ(world.notifier.notifications.size(), 1);
    EXPECT_EQ(world.notifier.notifications[0].title, "Quaverlay");
    EXPECT_EQ(world.notifier.notifications[0].body, sheet->progress().notificationBody());
    EXPECT_EQ(rowOf(*sheet, 0).icon, JobRow::Icon::done);

    QTest::mouseClick(sheet->openInFinderButton(), Qt::LeftButton);
    EXPECT_EQ(world.revealer.revealed, QList<QUrl>{QUrl::fromLocalFile(QDir(world.output.path()).absolutePath())});
    EXPECT_TRUE(sheet->isVisible()) << "Open in Finder leaves the sheet open";
}

TEST_F(BatchBounceViewTest, ANewSheetShowsNoRowOfAnEarlierBatchAndEachSheetOnlyItsOwn)
{
    auto first = openSheet();
    runBatch(*first);
    const QList<QUuid> firstJobs = qv::test::jobIdsOf(*first);
    ASSERT_EQ(firstJobs.size(), 3);

    world.setGroups({{"Bass", {"Bass DI"}}});
    auto second = openSheet();
    EXPECT_TRUE(second->progress().jobs().isEmpty()) << "not even for a moment";
    EXPECT_TRUE(second->findChildren<qv::JobRowView *>().isEmpty());
    runBatch(*second);
    ASSERT_EQ(second->progress().jobs().size(), 1);
    EXPECT_EQ(second->progress().jobs()[0].stemGroup.name, "Bass");
    EXPECT_EQ(qv::test::jobIdsOf(*first), firstJobs) << "the first sheet keeps its own batch";
    EXPECT_EQ(world.notifier.notifications.size(), 2);
}

TEST_F(BatchBounceViewTest, SkipShowsAtTheNextStateAndTheBatchPassesTheJobOver)
{
    auto sheet = openSheet();
    world.hooks->add(OrchestratorState::soling, "Drums", [&] {
        ASSERT_TRUE(sheet->row(jobId(2))->actionButton());
        QTest::mouseClick(sheet->row(jobId(2))->actionButton(), Qt::LeftButton);
        EXPECT_EQ(rowOf(*sheet, 2).trailing, JobRow::Trailing::skip) << "unchanged until the next state";
    });
    world.hooks->add(OrchestratorState::triggeringBounce, "Drums",
                     [&] { EXPECT_EQ(rowOf(*sheet, 2).icon, JobRow::Icon::skipped); });
    runBatch(*sheet);
    EXPECT_EQ(world.statuses(), (QStringList{"done", "done", "skipped"}));
}

TEST_F(BatchBounceViewTest, RetryShowsItsSpinnerUntilItEndsWithoutASecondNotification)
{
    failBass();
    auto sheet = openSheet();
    world.hooks->add(OrchestratorState::soling, "Keys", [&] {
        EXPECT_EQ(rowOf(*sheet, 1).icon, JobRow::Icon::failed);
        EXPECT_EQ(rowOf(*sheet, 1).trailing, JobRow::Trailing::none) << "no retry while the batch runs";
    });
    runBatch(*sheet);
    qv::test::ShotRecorder shots("progress-sheet-retry");
    shots.shot(*sheet, "completed-with-errors");
    ASSERT_EQ(world.statuses().value(1).left(7), "failed:");
    EXPECT_EQ(sheet->progress().summaryTitle(), "Completed with errors · 2 done, 1 failed");
    EXPECT_TRUE(summaryShows(*sheet, "warning-fill", qv::ColorRole::warning));
    ASSERT_EQ(rowOf(*sheet, 1).trailing, JobRow::Trailing::retry);

    bool spinnerShown = false;
    // The retry's first state reaches this hook before the sheet.
    world.hooks->add(OrchestratorState::preflight, "Bass", [&] {
        spinnerShown = rowOf(*sheet, 1).trailing == JobRow::Trailing::spinner;
        shots.shot(*sheet, "retrying");
    });
    QTest::mouseClick(sheet->row(jobId(1))->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !world.app().isBouncing(); }));
    QCoreApplication::processEvents();
    shots.shot(*sheet, "retried");
    EXPECT_TRUE(spinnerShown);
    EXPECT_EQ(world.statuses(), (QStringList{"done", "done", "done"}));
    EXPECT_EQ(rowOf(*sheet, 1).icon, JobRow::Icon::done);
    EXPECT_TRUE(summaryShows(*sheet, "checkmark-circle-fill", qv::ColorRole::success)) << "the retry mended the batch";
    EXPECT_EQ(world.notifier.notifications.size(), 1);
}

TEST(BatchBounceViewReplaced, RetryOnceAnotherWindowsBatchHasTakenTheQueueIsOffAndSaysWhy)
{
    const struct {
        const char *name;
        // Retry pressed after the other batch was asked for, before it ran.
        bool pressedInBetween;
    } cases[] = {
        {"the other batch has run", false},
        {"Retry pressed while the other batch waits its turn", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        qv::test::HoldingExecutor runs;
        qv::test::BatchScreensWorld world(&runs);
        failBassIn(world);
        auto first = sheetIn(world);
        first->startBatch();
        const QUuid bass = first->progress().jobs().at(1).id;
        ASSERT_EQ(first->row(bass)->row().trailing, JobRow::Trailing::retry);

        world.setGroups({{"Keys", {"Piano"}}});
        auto second = sheetIn(world);
        runs.hold();
        second->startBatch();
        if (c.pressedInBetween) {
            QTest::mouseClick(first->row(bass)->actionButton(), Qt::LeftButton);
            EXPECT_EQ(first->row(bass)->row().trailing, JobRow::Trailing::spinner);
        }
        runs.release();
        ASSERT_FALSE(world.app().isBouncing());
        ASSERT_TRUE(second->progress().isComplete());

        QPushButton *retry = first->row(bass)->actionButton();
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(retry->text(), "Retry");
        EXPECT_FALSE(retry->isEnabled());
        // Pointing at the button that is off says why.
        QHelpEvent pointedAt(QEvent::ToolTip, QPoint(4, 4), retry->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(retry, &pointedAt);
        EXPECT_EQ(QToolTip::text(), "Another batch has started since this one ended, so this stem can no longer be "
                                    "retried here. Start a new bounce from the editor instead.");
        QToolTip::hideText();
        if (!c.pressedInBetween) {
            qv::test::ShotRecorder("progress-sheet-replaced").shot(*first, "retry-off");
        }
    }
}

TEST_F(BatchBounceViewTest, ClosingWhileRunningStopsTheBatchAndCancelsTheJobUnderWay)
{
    const struct {
        const char *name;
        std::function<void(std::unique_ptr<BatchBounceView> &)> close;
    } cases[] = {
        {"Esc", [](auto &sheet) { QTest::keyClick(sheet.get(), Qt::Key_Escape); }},
        {"Cancel", [](auto &sheet) { QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton); }},
        {"window close", [](auto &sheet) { sheet->close(); }},
        {"editor gone", [](auto &sheet) { sheet.reset(); }},
    };
    for (const auto &c : cases) {
        qv::test::BatchScreensWorld fresh;
        auto sheet = std::make_unique<BatchBounceView>(
            fresh.app(), BatchBounceView::Services{fresh.notifier, fresh.revealer, fresh.appWorld.world.mac.workspace()});
        sheet->show();
        fresh.hooks->add(OrchestratorState::awaitingDialog, "Bass", [&] { c.close(sheet); });
        sheet->startBatch();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fresh.app().isBouncing(); }));
        if (sheet) {
            EXPECT_FALSE(sheet->isVisible()) << c.name;
        }
        ASSERT_EQ(fresh.statuses().size(), 3) << c.name;
        EXPECT_EQ(fresh.statuses()[0], "done") << c.name;
        EXPECT_TRUE(fresh.statuses()[1].startsWith("failed")) << c.name << ": the job under way fails at its next wait";
        EXPECT_EQ(fresh.statuses()[2], "skipped") << c.name;
        EXPECT_TRUE(fresh.notifier.notifications.isEmpty()) << c.name;
    }
}

TEST_F(BatchBounceViewTest, ClosingAfterCompletionTouchesNothing)
{
    failBass();
    auto sheet = openSheet();
    runBatch(*sheet);
    world.hooks->add(OrchestratorState::awaitingFile, "Bass", [&] { QTest::keyClick(sheet.get(), Qt::Key_Escape); });
    QTest::mouseClick(sheet->row(jobId(1))->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !world.app().isBouncing(); }));
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_FALSE(world.orchestrator().snapshot().isCancelled);
    EXPECT_EQ(world.statuses(), (QStringList{"done", "done", "done"})) << "the retry ran on";
    EXPECT_EQ(world.notifier.notifications.size(), 1);
}

TEST_F(BatchBounceViewTest, OpenInFinderWithoutFilesDoesNothing)
{
    world.setGroups({{"Empty", {}}});
    auto sheet = openSheet();
    runBatch(*sheet);
    EXPECT_EQ(sheet->progress().summaryTitle(), "Done · 0 stems · 0:00");
    QTest::mouseClick(sheet->openInFinderButton(), Qt::LeftButton);
    EXPECT_TRUE(world.revealer.revealed.isEmpty());
    EXPECT_EQ(world.notifier.notifications.value(0).body, "0 stems bounced · 0:00");
}

TEST_F(BatchBounceViewTest, ARefusedPermissionShowsItsBannerWithTheSettingsPane)
{
    const struct {
        const char *name;
        std::function<void(qv::SimKnobs &)> refuse;
        const char *title;
    } cases[] = {
        {"System Events", [](qv::SimKnobs &knobs) { knobs.guiScriptingRefusal = qv::SimScriptRefusal{-1743, "not allowed"}; },
         "System Events Accessibility Required"},
        {"Quaverlay", [](qv::SimKnobs &knobs) { knobs.trusted = false; }, "Accessibility Permission Required"},
    };
    for (const auto &c : cases) {
        qv::test::BatchScreensWorld fresh;
        auto sheet = std::make_unique<BatchBounceView>(
            fresh.app(), BatchBounceView::Services{fresh.notifier, fresh.revealer, fresh.appWorld.world.mac.workspace()});
        sheet->show();
        fresh.appWorld.world.mac.configure(c.refuse);
        sheet->startBatch();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fresh.app().isBouncing(); }));
        qv::test::ShotRecorder(QStringLiteral("progress-sheet-banner-") + c.name).shot(*sheet, "banner");
        EXPECT_EQ(sheet->bannerTitle(), c.title) << c.name;
        const auto *banner = sheet->openSettingsButton() ? sheet->openSettingsButton()->parentWidget() : nullptr;
        EXPECT_TRUE(banner && showsSymbol(symbolIn(*banner), "lock-shield-fill", qv::ColorRole::error)) << c.name;
        ASSERT_TRUE(sheet->openSettingsButton()) << c.name;
        QTest::mouseClick(sheet->openSettingsButton(), Qt::LeftButton);
        EXPECT_EQ(fresh.appWorld.world.mac.workspace().openedUrls(), QList<QUrl>{qv::SystemSettingsPane::accessibility()})
            << c.name;
    }
}

// Whether the widget lies within the other's width.
bool withinWidth(const QWidget &widget, const QWidget &outer)
{
    const QPoint left = widget.mapTo(&outer, QPoint(0, 0));
    return left.x() >= 0 && left.x() + widget.width() <= outer.width();
}

QString withoutSpace(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

TEST_F(BatchBounceViewTest, LongAndRightToLeftNamesStayWithinTheSheetAndFailuresShowWhole)
{
    const QString longName(300, QLatin1Char('g'));
    // "Hebrew vocals", in Hebrew, many times over.
    const QString hebrew = QStringLiteral("\u05e9\u05d9\u05e8\u05d4 \u05e2\u05d1\u05e8\u05d9\u05ea").repeated(8);
    world.setGroups({{longName, {"Kick"}}, {hebrew, {"Bass DI"}}, {"<b>x</b>", {"Piano"}}});
    auto sheet = openSheet();
    sheet->resize(sheet->minimumSize());
    QCoreApplication::processEvents();
    qv::test::ShotRecorder shots("progress-sheet-long-names");
    auto *list = sheet->findChild<QScrollArea *>();
    ASSERT_NE(list, nullptr);

    const auto check = [&](const std::string &when) {
        QCoreApplication::processEvents();
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << when;
        EXPECT_LE(list->widget()->width(), list->viewport()->width()) << when;
        for (int i = 0; i < 3; ++i) {
            qv::JobRowView *row = sheet->row(jobId(i));
            ASSERT_NE(row, nullptr) << when;
            EXPECT_TRUE(withinWidth(*row, *list->viewport())) << when << " row " << i;
            if (row->actionButton()) {
                EXPECT_TRUE(withinWidth(*row->actionButton(), *list->viewport())) << when << " row " << i;
            }
            const QList<qv::ElidedLabel *> labels = row->findChildren<qv::ElidedLabel *>();
            ASSERT_FALSE(labels.isEmpty());
            EXPECT_EQ(labels.first()->fullText(), world.orchestrator().snapshot().queue.at(i).stemGroup.name);
            EXPECT_EQ(labels.first()->isElided(), i == 0) << when << " row " << i;
            for (const qv::ElidedLabel *status : labels.mid(1)) {
                EXPECT_FALSE(status->isElided()) << when << " row " << i;
                EXPECT_GE(status->height(), status->heightForWidth(status->width())) << when << " row " << i << ": every line";
                EXPECT_EQ(withoutSpace(status->text()), withoutSpace(row->row().statusLine)) << when << " row " << i;
            }
        }
    };
    world.hooks->add(OrchestratorState::awaitingFile, hebrew, [&] {
        check("during");
        shots.shot(*sheet, "mid-batch");
    });
    runBatch(*sheet);
    check("after");
    shots.shot(*sheet, "done");
    EXPECT_TRUE(world.statuses().value(0).startsWith("failed")) << "its file name is too long";
    EXPECT_EQ(world.statuses().mid(1), (QStringList{"done", "done"}));
}

TEST(JobRowView, FileNamesAndPathsInTheStatusLineReadInTheOrderTheyAreWritten)
{
    // "Lead vocal" in Hebrew, "guitar" in Arabic, "songs" in Hebrew.
    const QString hebrew =
        QStringLiteral("Names Test_\u05e9\u05d9\u05e8\u05d4 \u05e8\u05d0\u05e9\u05d9\u05ea_03-06_v001.wav");
    const QString arabic = QStringLiteral("Names Test_\u063a\u064a\u062a\u0627\u0631_04-06_v001.wav");
    const QString savedTo = QStringLiteral("Saved to /Users/dana/Music/\u05e9\u05d9\u05e8\u05d9\u05dd/") + hebrew
        + QStringLiteral(" because a file with that name is already in your output folder.");
    const auto done = [](const QString &fileName) {
        qv::BounceJob job = qv::BounceJob::forGroup(qv::StemGroup::withName(QStringLiteral("Vocals"), 0));
        job.status = qv::BounceJobStatus::Kind::done;
        job.resolvedFileName = fileName;
        return job;
    };
    qv::BounceJob failed = qv::BounceJob::forGroup(qv::StemGroup::withName(QStringLiteral("Vocals"), 0));
    failed.status = qv::BounceJobStatus::failed(savedTo);
    const struct {
        const char *name;
        qv::BounceJob job;
        QString written;
    } cases[] = {
        {"Hebrew file", done(hebrew), hebrew},
        {"Arabic file", done(arabic), arabic},
        {"a path in a failure", failed, savedTo},
    };
    for (const auto &c : cases) {
        qv::JobRowView view(JobRow::of(c.job, JobRow::Retry::offered, false), {}, {});
        view.resize(1600, view.sizeHint().height());
        view.show();
        QCoreApplication::processEvents();
        const QList<qv::ElidedLabel *> labels = view.findChildren<qv::ElidedLabel *>();
        ASSERT_EQ(labels.size(), 2) << c.name;
        EXPECT_TRUE(qv::test::showsInWrittenOrder(labels[1]->text(), c.written, labels[1]->font())) << c.name;
    }
}

// A row's symbol changes with its job's status, in the same label, and takes
// the colours of a palette switched to after the change.
TEST(JobRowView, ItsSymbolChangesInPlaceAndFollowsThePalette)
{
    const QPalette light = QApplication::palette();
    const auto restore = qScopeGuard([&light] { QApplication::setPalette(light); });
    const struct {
        JobRow::Icon icon;
        const char *symbol;
        qv::ColorRole role;
    } steps[] = {
        {JobRow::Icon::pendingDot, "circle-fill", qv::ColorRole::secondary},
        {JobRow::Icon::spinner, nullptr, {}},
        {JobRow::Icon::failed, "xmark-circle-fill", qv::ColorRole::error},
        {JobRow::Icon::spinner, nullptr, {}},
        {JobRow::Icon::done, "checkmark-circle-fill", qv::ColorRole::success},
        {JobRow::Icon::skipped, "minus-circle", qv::ColorRole::secondary},
        {JobRow::Icon::pendingDot, "circle-fill", qv::ColorRole::secondary},
    };
    JobRow row;
    row.name = QStringLiteral("Drums");
    qv::JobRowView view(row, {}, {});
    view.show();
    const QPointer<QLabel> symbol = symbolIn(view);
    ASSERT_TRUE(symbol);
    for (const auto &step : steps) {
        const std::string when = "showing " + std::string(step.symbol ? step.symbol : "the spinner");
        row.icon = step.icon;
        view.setRow(row);
        ASSERT_EQ(symbolIn(view), symbol.data()) << when;
        const QList<qv::SpinnerView *> spinners = view.findChildren<qv::SpinnerView *>();
        EXPECT_EQ(std::ranges::count_if(spinners, &QWidget::isVisible), step.symbol ? 0 : 1) << when;
        EXPECT_EQ(symbol->isVisible(), step.symbol != nullptr) << when;
        if (!step.symbol) {
            continue;
        }
        for (const QPalette &palette : {qv::test::darkPalette(), light}) {
            QApplication::setPalette(palette);
            QCoreApplication::processEvents();
            EXPECT_TRUE(showsSymbol(symbol, step.symbol, step.role))
                << when << (palette == light ? " back in light" : " in dark");
        }
    }
}

// The events that change a widget, not those that only move it: on a row
// and everything in it at the time it is watched.
class RowTouches : public QObject {
public:
    explicit RowTouches(QWidget &row)
    {
        row.installEventFilter(this);
        for (QWidget *part : row.findChildren<QWidget *>()) {
            part->installEventFilter(this);
        }
    }

    // What touched the row since the last call.
    QStringList take() { return std::exchange(m_touches, {}); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        static const QSet<QEvent::Type> kTouches{
            QEvent::ChildAdded,  QEvent::ChildRemoved,  QEvent::Show,          QEvent::Hide,
            QEvent::ParentChange, QEvent::LayoutRequest, QEvent::DeferredDelete, QEvent::EnabledChange,
            QEvent::ToolTipChange, QEvent::PaletteChange, QEvent::FontChange,    QEvent::StyleChange};
        if (kTouches.contains(event->type())) {
            m_touches.append(QStringLiteral("%1 on a %2")
                                 .arg(QString::fromLatin1(QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type())),
                                      QString::fromLatin1(watched->metaObject()->className())));
        }
        return false;
    }

private:
    QStringList m_touches;
};

// Looks at the sheet's rows at every state, once the sheet has followed it:
// subscribed after the sheet. Each job keeps its row and each row the parts
// it has had; a row whose content changed shows the new one, and a row whose
// content did not is not touched.
class RowsAtEachState : public qv::OrchestratorSubscriber {
public:
    explicit RowsAtEachState(const BatchBounceView &sheet)
        : m_sheet(sheet)
    {
    }

    void stateChanged(OrchestratorState) override
    {
        const qv::BatchProgress &progress = m_sheet.progress();
        const QList<qv::BounceJob> &jobs = progress.jobs();
        for (qsizetype index = 0; index < jobs.size(); ++index) {
            const JobRow content = JobRow::of(jobs[index], progress.retryOffer(), progress.isRetrying(jobs[index].id));
            qv::JobRowView *row = m_sheet.row(jobs[index].id);
            if (index == m_rows.size()) {
                m_rows.append(row);
                m_contents.append(content);
                m_parts.append(QList<QPointer<QWidget>>());
                m_touches.emplace_back();
                watch(index);
                continue;
            }
            const QString name = jobs[index].stemGroup.name;
            if (row != m_rows[index]) {
                faults.append(name + QStringLiteral(": a new row"));
                continue;
            }
            for (const QPointer<QWidget> &part : std::as_const(m_parts[index])) {
                if (!part || !row->isAncestorOf(part)) {
                    faults.append(name + QStringLiteral(": a part of its row went"));
                }
            }
            const QStringList touches = m_touches[index]->take();
            if (content == m_contents[index]) {
                ++unchangedRows;
                if (!touches.isEmpty()) {
                    faults.append(name + QStringLiteral(": its row was touched: ") + touches.join(", "));
                }
                continue;
            }
            ++changedRows;
            if (row->row() != content) {
                faults.append(name + QStringLiteral(": its row does not show its new content"));
            }
            m_contents[index] = content;
            watch(index);
        }
    }

    // The events so far are the posted work of changes already seen.
    void forgetTouches()
    {
        for (const auto &touches : m_touches) {
            touches->take();
        }
    }

    QStringList faults;
    int changedRows = 0;
    int unchangedRows = 0;

private:
    void watch(qsizetype index)
    {
        m_touches[index] = std::make_unique<RowTouches>(*m_rows[index]);
        for (QWidget *part : m_rows[index]->findChildren<QWidget *>()) {
            m_parts[index].append(part);
        }
    }

    const BatchBounceView &m_sheet;
    QList<JobRow> m_contents;
    QList<QPointer<qv::JobRowView>> m_rows;
    QList<QList<QPointer<QWidget>>> m_parts;
    std::vector<std::unique_ptr<RowTouches>> m_touches;
};

// Lets the posted work run out: each pass may post the next one's, as a
// row's layout asks for its list's.
void settle()
{
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::processEvents();
    }
}

TEST_F(BatchBounceViewTest, AStateChangeUpdatesTheRowsOfTheJobsItChangedInPlaceAndTouchesNoOther)
{
    failBass();
    auto sheet = openSheet();
    const auto rows = std::make_shared<RowsAtEachState>(*sheet);
    world.orchestrator().subscribe(rows);
    runBatch(*sheet);
    settle();
    rows->forgetTouches();
    QTest::mouseClick(sheet->row(jobId(1))->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !world.app().isBouncing(); }));

    EXPECT_EQ(world.statuses(), (QStringList{"done", "done", "done"})) << "the retry included";
    EXPECT_TRUE(rows->faults.isEmpty()) << rows->faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(rows->changedRows, 10);
    EXPECT_GT(rows->unchangedRows, 20);
}

TEST_F(BatchBounceViewTest, TheElapsedTimeTicksWithoutTouchingARow)
{
    auto sheet = openSheet();
    QStringList touches;
    qint64 before = 0;
    qint64 after = 0;
    world.hooks->add(OrchestratorState::awaitingFile, "Bass", [&] {
        settle();
        std::vector<std::unique_ptr<RowTouches>> watches;
        for (const QUuid &id : qv::test::jobIdsOf(*sheet)) {
            watches.push_back(std::make_unique<RowTouches>(*sheet->row(id)));
        }
        before = sheet->progress().elapsedSeconds();
        // The timer's own event, as if its second had passed.
        QTimerEvent second(sheet->elapsedTimer().timerId());
        QCoreApplication::sendEvent(const_cast<QTimer *>(&sheet->elapsedTimer()), &second);
        settle();
        after = sheet->progress().elapsedSeconds();
        for (const auto &watch : watches) {
            touches += watch->take();
        }
    });
    runBatch(*sheet);
    EXPECT_GE(after, before + 1) << "it ticked";
    EXPECT_TRUE(touches.isEmpty()) << touches.join(QLatin1Char('\n')).toStdString();
}

} // namespace
