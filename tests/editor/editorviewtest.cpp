#include "editor/coachmarkoverlay.h"
#include "editor/duplicatenoticeview.h"
#include "editor/headerrowview.h"
#include "editor/stemgroupeditormodel.h"
#include "editor/trackchipview.h"
#include "guisupport/drawntext.h"
#include "guisupport/editordriver.h"
#include "guisupport/focuspictures.h"
#include "guisupport/shotrecorder.h"
#include "platform/eventloopexecutor.h"
#include "support/appworld.h"
#include "support/waituntil.h"
#include "ui/closebutton.h"
#include "ui/elidedlabel.h"

#include <QLabel>
#include <QAbstractButton>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <gmock/gmock.h>

#include <memory>

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

SimProject projectWith(const QStringList &names)
{
    SimProject project = SimProject::demo();
    for (const QString &name : names) {
        SimTrack track;
        track.name = name;
        project.tracks.push_back(track);
    }
    return project;
}

// The editor widget over the simulated project, its tracks imported. With
// deferred imports their completions wait for the event loop, as in the
// application.
class EditorViewTest : public testing::Test {
protected:
    explicit EditorViewTest(SimProject project = SimProject::demo(), bool seenCoachMarks = true,
                            bool deferredImports = false)
        : m_world(std::move(project))
    {
        if (deferredImports) {
            m_world.gui = &m_eventLoop;
        }
        if (seenCoachMarks) {
            m_world.defaults.setValue("hasSeenCoachMarks", true);
        }
        m_world.app().importTracks(false);
        m_editor = std::make_unique<StemGroupEditorView>(m_world.app(), EditorServices{m_world.alerts, m_world.defaults});
        m_editor->resize(1100, 700);
        m_editor->show();
        m_editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_editor.get()));
        settle();
    }

    // Widgets replaced by a change are gone once this returns.
    static void settle()
    {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    StemGroupManager &manager() { return m_world.app().stemGroupManager(); }
    void makeGroups(const QList<std::pair<QString, QStringList>> &wanted)
    {
        QList<StemGroup> groups;
        for (const auto &[name, tracks] : wanted) {
            StemGroup group = StemGroup::withName(name, 0);
            group.trackNames = tracks;
            groups.append(group);
        }
        manager().replaceGroups(groups);
        settle();
    }
    // Every label under the widget that shows this text (whole, if cut
    // short), with its format.
    static QList<QLabel *> labelsShowing(QWidget &root, const QString &text)
    {
        QList<QLabel *> found;
        for (QLabel *label : root.findChildren<QLabel *>()) {
            auto *elided = qobject_cast<ElidedLabel *>(label);
            if ((elided ? elided->fullText() : label->text()) == text) {
                found.append(label);
            }
        }
        return found;
    }

    QObject m_guiContext;
    EventLoopExecutor m_eventLoop{m_guiContext};
    AppWorld m_world;
    std::unique_ptr<StemGroupEditorView> m_editor;
    EditorDriver driver() const { return EditorDriver(*m_editor); }
};

TEST_F(EditorViewTest, CardKeepsItsStateThroughEdits)
{
    makeGroups({{"Drums", {"Kick"}}, {"Bass", {"Bass DI"}}});
    StemGroupCardView *drums = driver().card("Drums");
    drums->setExpanded(false);

    driver().dropOnCard("Drums", {"Snare"});
    manager().renameGroup(drums->groupId(), "Drum Kit");
    manager().moveGroups({1}, 0);
    settle();
    EXPECT_EQ(driver().card("Drum Kit"), drums);
    EXPECT_FALSE(drums->isExpanded());

    // A group that leaves and comes back starts expanded.
    manager().deleteGroup(drums->groupId());
    manager().undo();
    settle();
    EXPECT_TRUE(driver().card("Drum Kit")->isExpanded());
}

TEST_F(EditorViewTest, EmptyGroupWarnsCollapsedOrExpanded)
{
    makeGroups({{"Empty", {}}});
    StemGroupCardView *card = driver().card("Empty");
    const QList<QLabel *> warning = labelsShowing(*card, QStringLiteral("\u26a0 No tracks assigned"));
    ASSERT_EQ(warning.size(), 1);
    EXPECT_TRUE(warning.first()->isVisible());
    EXPECT_TRUE(labelsShowing(*card, "Drop tracks here").first()->isVisible());
    card->setExpanded(false);
    EXPECT_TRUE(warning.first()->isVisible());
    EXPECT_FALSE(labelsShowing(*card, "Drop tracks here").first()->isVisible());
}

TEST_F(EditorViewTest, CardsAtTheSmallestWindow)
{
    QList<StemGroup> groups;
    StemGroup empty = StemGroup::withName("Empty", 0);
    StemGroup hardware = StemGroup::withName(
        "Outboard synths, the modular rack and every other hardware instrument patched in for the session", 1);
    hardware.trackNames = {"FX Impact", "Synth Bass"};
    hardware.requiresRealTimeBounce = true;
    StemGroup many = StemGroup::withName("Everything", 2);
    for (const ImportedTrack &track : manager().importedTracks()) {
        many.trackNames.append(track.name);
    }
    groups = {empty, hardware, many};
    // As stored: the flag is kept, not worked out from the tracks.
    manager().setStemGroups(groups);
    settle();
    m_editor->resize(900, 600);
    settle();
    ShotRecorder("editor-cards").shot(*m_editor, "cards-900x600");
    StemGroupCardView *card = driver().card("Everything");
    // The chips wrap inside the card.
    for (TrackChipView *chip : card->chips()) {
        EXPECT_LE(chip->mapTo(card, QPoint(chip->width(), 0)).x(), card->width());
    }
}

TEST_F(EditorViewTest, ChipRemoveUnassignsItsTrack)
{
    makeGroups({{"Drums", {"Kick", "Snare"}}});
    QList<TrackChipView *> chips = driver().card("Drums")->chips();
    ASSERT_EQ(chips.size(), 2);
    CloseButton *remove = chips[0]->findChild<CloseButton *>();
    remove->click();
    settle();
    EXPECT_EQ(manager().stemGroups().first().trackNames, QStringList{"Snare"});
    EXPECT_NE(driver().row("Kick"), nullptr);
}

struct FieldCase {
    const char *name;
    QString typed;
    bool escapeFirst;
    QString expected;
};

void PrintTo(const FieldCase &value, std::ostream *out)
{
    *out << value.name;
}

class RenameField : public EditorViewTest, public testing::WithParamInterface<FieldCase> {};

TEST_P(RenameField, FocusLossCommitsUnlessEscaped)
{
    makeGroups({{"Drums", {}}});
    StemGroupCardView *card = driver().card("Drums");
    card->beginRename();
    QTest::keyClick(card->nameField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(card->nameField(), GetParam().typed);
    if (GetParam().escapeFirst) {
        QTest::keyClick(card->nameField(), Qt::Key_Escape);
    }
    m_editor->headerRow().addButton()->setFocus(); // click elsewhere
    card->nameField()->clearFocus();
    settle();
    EXPECT_FALSE(card->isEditingName());
    EXPECT_EQ(manager().stemGroups().first().name, GetParam().expected);
    EXPECT_EQ(manager().undoStack().size(), GetParam().expected == "Drums" ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenameField,
                         testing::Values(FieldCase{"FocusLoss", "  Perc ", false, "Perc"},
                                         FieldCase{"EscapeThenFocusLoss", "Perc", true, "Drums"},
                                         FieldCase{"BlanksOnly", "  ", false, "Drums"}),
                         [](const auto &info) { return info.param.name; });

TEST_F(EditorViewTest, ReturnCommitsOnceAndTheUnchangedNameToo)
{
    makeGroups({{"Drums", {}}});
    StemGroupCardView *card = driver().card("Drums");
    card->beginRename();
    QTest::keyClick(card->nameField(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(card->isEditingName());
    ASSERT_EQ(manager().undoStack().size(), 1);
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("Rename \u201cDrums\u201d to \u201cDrums\u201d"));
}

// Hidden, the field used to hand the focus on to the delete button, where
// the next Space deleted the group.
TEST_F(EditorViewTest, AfterARenameTheFocusStaysWithTheCard)
{
    for (const Qt::Key ending : {Qt::Key_Return, Qt::Key_Escape}) {
        makeGroups({{"Drums", {"Kick"}}, {"Bass", {}}});
        StemGroupCardView *card = driver().card("Drums");
        card->beginRename();
        QTest::keyClicks(card->nameField(), "Perc");
        QTest::keyClick(card->nameField(), ending);
        settle();
        const std::string how = ending == Qt::Key_Return ? "Return" : "Escape";
        ASSERT_FALSE(card->isEditingName()) << how;
        EXPECT_EQ(QApplication::focusWidget(), card) << how;
        EXPECT_EQ(qobject_cast<QAbstractButton *>(QApplication::focusWidget()), nullptr) << how << ": on no button";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        settle();
        EXPECT_EQ(manager().stemGroups().size(), 2) << how << ": Space deletes nothing";
    }
}

TEST_F(EditorViewTest, RenameGoesOnWhileTheFieldsContextMenuIsOpen)
{
    makeGroups({{"Drums", {}}});
    StemGroupCardView *card = driver().card("Drums");
    card->beginRename();
    QLineEdit *field = card->nameField();
    QTest::keyClick(field, Qt::Key_End);
    QApplication::clipboard()->setText(" Bus");
    bool editingWithMenuOpen = false;
    // The menu runs its own loop: Paste is chosen from inside it.
    QTimer::singleShot(0, field, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // Offscreen, the menu's window takes the focus, as the window system
        // tells in its own time: while the menu is open, as with a person.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == menu->windowHandle(); }));
        editingWithMenuOpen = card->isEditingName();
        for (QAction *action : menu->actions()) {
            if (action->text().startsWith("&Paste")) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
            }
        }
        menu->close();
    });
    const QPoint middle = field->rect().center();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, middle, field->mapToGlobal(middle));
    QApplication::sendEvent(field, &menuKey);
    settle();
    EXPECT_TRUE(editingWithMenuOpen);
    EXPECT_TRUE(card->isEditingName());
    EXPECT_EQ(field->text(), "Drums Bus");
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(manager().stemGroups().first().name, "Drums Bus");
    EXPECT_EQ(manager().undoStack().size(), 1);
}

TEST_F(EditorViewTest, TrackPaneClicksAndBackground)
{
    driver().click("Snare");
    driver().click("Toms", Qt::ShiftModifier);
    EXPECT_THAT(m_editor->model().selection().names(), ElementsAre("Snare", "Hi-Hat", "Toms"));
    EXPECT_TRUE(driver().row("Hi-Hat")->isSelected());
    EXPECT_FALSE(driver().row("Kick")->isSelected());

    // Below the last row.
    QTest::mouseClick(&m_editor->trackPane(), Qt::LeftButton, {}, QPoint(20, m_editor->trackPane().height() - 10));
    EXPECT_THAT(m_editor->model().selection().names(), IsEmpty());
    EXPECT_FALSE(driver().row("Hi-Hat")->isSelected());
    EXPECT_EQ(m_editor->model().selection().lastClicked(), std::nullopt);
}

TEST_F(EditorViewTest, TrackPaneShowsCountsAndEmptyState)
{
    makeGroups({});
    const QString header = m_editor->model().unassignedHeader();
    EXPECT_EQ(labelsShowing(m_editor->trackPane(), header).size(), 1);
    EXPECT_EQ(labelsShowing(m_editor->trackPane(), "Muted Tracks (2)").size(), 1);
    EXPECT_FALSE(labelsShowing(m_editor->trackPane(), "Import from Logic to get started.").first()->isVisible());

    manager().setImportedTracks({});
    settle();
    EXPECT_EQ(labelsShowing(m_editor->trackPane(), "Unassigned Tracks (0)").size(), 1);
    EXPECT_TRUE(labelsShowing(m_editor->trackPane(), "Import from Logic to get started.").first()->isVisible());
    EXPECT_FALSE(m_editor->oneStemPerTrackButton()->isEnabled());
}

TEST_F(EditorViewTest, HeaderRowFollowsTheHistory)
{
    HeaderRowView &header = m_editor->headerRow();
    EXPECT_FALSE(header.undoButton()->isEnabled());
    EXPECT_FALSE(header.removeButton()->isEnabled());
    header.addButton()->click();
    settle();
    EXPECT_TRUE(header.undoButton()->isEnabled());
    EXPECT_TRUE(header.removeButton()->isEnabled());
    EXPECT_THAT(header.undoButton()->toolTip().toStdString(), testing::HasSubstr("Undo: Create group"));
    header.undoButton()->click();
    settle();
    EXPECT_FALSE(header.undoButton()->isEnabled());
    EXPECT_TRUE(header.redoButton()->isEnabled());
}

TEST_F(EditorViewTest, ListDropOnEmptyStateMakesAGroupAndScrollsToIt)
{
    ASSERT_TRUE(m_editor->groupList().showsEmptyState());
    driver().dropOnList({"Snare"});
    settle();
    ASSERT_EQ(manager().stemGroups().size(), 1);
    EXPECT_FALSE(m_editor->groupList().showsEmptyState());

    for (int i = 0; i < 12; ++i) {
        m_editor->headerRow().addButton()->click();
    }
    settle();
    QScrollBar *scroll = m_editor->groupList().verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    EXPECT_EQ(scroll->value(), scroll->maximum());

    // Deleting another card keeps the place; deleting the last one goes to the bottom.
    scroll->setValue(0);
    manager().deleteGroup(manager().stemGroups().first().id);
    settle();
    EXPECT_EQ(scroll->value(), 0);
    manager().deleteGroup(manager().stemGroups().last().id);
    settle();
    EXPECT_EQ(scroll->value(), scroll->maximum());

    // One Stem per Track asks for the bottom (another group is last) and the top: the top wins.
    m_world.alerts.answerWith("Replace Groups");
    m_editor->oneStemPerTrackButton()->click();
    settle();
    EXPECT_EQ(scroll->value(), 0);
}

TEST_F(EditorViewTest, ToolbarTakesAnotherScreensButton)
{
    auto *bounce = new QPushButton("Bounce All Stems");
    m_editor->addToolbarWidget(bounce);
    settle();
    EXPECT_TRUE(bounce->isVisible());
    EXPECT_GT(bounce->mapTo(m_editor.get(), QPoint()).x(), m_editor->oneStemPerTrackButton()->mapTo(m_editor.get(), QPoint()).x());
    QSignalSpy help(m_editor.get(), &StemGroupEditorView::helpRequested);
    m_editor->helpButton()->click();
    EXPECT_EQ(help.count(), 1);
}

struct OutsideDrop {
    const char *name;
    Qt::DropActions offered;
    bool taken;
};

void PrintTo(const OutsideDrop &value, std::ostream *out)
{
    *out << value.name;
}

class DropFromAnotherApplication : public EditorViewTest, public testing::WithParamInterface<OutsideDrop> {
protected:
    // As the platform delivers a drag from another process: no source in
    // this one, a move proposed (as an editable field proposes it).
    std::optional<Qt::DropAction> drop(QWidget &target, const QString &text, QPoint at)
    {
        QMimeData data;
        data.setText(text);
        const Qt::DropActions offered = GetParam().offered;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(&target, &enter);
        EXPECT_EQ(enter.isAccepted(), GetParam().taken);
        EXPECT_TRUE(!enter.isAccepted() || enter.dropAction() == Qt::CopyAction);
        QDropEvent dropEvent(QPointF(at), offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_EQ(dropEvent.proposedAction(), Qt::MoveAction);
        QApplication::sendEvent(&target, &dropEvent);
        settle();
        return dropEvent.isAccepted() ? std::optional(dropEvent.dropAction()) : std::nullopt;
    }
};

TEST_P(DropFromAnotherApplication, IsCopiedAndNeverMoved)
{
    const std::optional<Qt::DropAction> taken =
        GetParam().taken ? std::optional(Qt::CopyAction) : std::optional<Qt::DropAction>();
    makeGroups({{"Drums", {"Kick"}}});
    QWidget &list = *m_editor->groupList().dropArea();
    EXPECT_EQ(drop(*driver().card("Drums"), "Snare", driver().card("Drums")->rect().center()), taken);
    EXPECT_EQ(drop(list, "Toms", QPoint(list.width() / 2, list.height() - 4)), taken);
    TrackPaneView &pane = m_editor->trackPane();
    EXPECT_EQ(drop(pane, "Kick", QPoint(pane.width() / 2, pane.height() - 4)), taken);
    const QList<std::pair<QString, QStringList>> expected =
        GetParam().taken ? QList<std::pair<QString, QStringList>>{{"Drums", {"Snare"}}, {"Toms", {"Toms"}}}
                         : QList<std::pair<QString, QStringList>>{{"Drums", {"Kick"}}};
    QList<std::pair<QString, QStringList>> actual;
    for (const StemGroup &group : manager().stemGroups()) {
        actual.append({group.name, group.trackNames});
    }
    EXPECT_EQ(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DropFromAnotherApplication,
                         testing::Values(OutsideDrop{"CopyOrMove", Qt::CopyAction | Qt::MoveAction, true},
                                         OutsideDrop{"MoveOnly", Qt::MoveAction, false}),
                         [](const auto &info) { return info.param.name; });

class DeferredEditorViewTest : public EditorViewTest {
protected:
    DeferredEditorViewTest()
        : EditorViewTest(SimProject::demo(), true, true)
    {
    }
};

TEST_F(DeferredEditorViewTest, DoubleClickRegroupsOnce)
{
    QToolButton *regroup = m_editor->oneStemPerTrackButton();
    ASSERT_TRUE(regroup->isEnabled());
    QTest::mouseClick(regroup, Qt::LeftButton);
    EXPECT_FALSE(regroup->isEnabled());
    EXPECT_FALSE(m_editor->refreshButton()->isEnabled());
    QTest::mouseClick(regroup, Qt::LeftButton);
    settle();
    EXPECT_EQ(manager().undoStack().size(), 1);
    EXPECT_TRUE(regroup->isEnabled());

    const auto imports = [&] {
        return m_world.logLines().filter("[TrackImporter] importTracks() entered").size();
    };
    const qsizetype before = imports();
    QTest::mouseClick(m_editor->refreshButton(), Qt::LeftButton);
    QTest::mouseClick(m_editor->refreshButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(imports() - before, 1);
}

class RichNamesTest : public EditorViewTest {
protected:
    RichNamesTest()
        : EditorViewTest(projectWith({"<b>Kick</b>", "<img src=x>"}))
    {
    }
};

TEST_F(RichNamesTest, NamesAreDrawnAsTyped)
{
    makeGroups({{"<i>Drums</i>", {"<b>Kick</b>"}}});
    for (const QString &name : {QStringLiteral("<b>Kick</b>"), QStringLiteral("<i>Drums</i>")}) {
        const QList<QLabel *> labels = labelsShowing(m_editor->groupList(), name);
        ASSERT_EQ(labels.size(), 1) << name.toStdString();
        EXPECT_EQ(labels.first()->textFormat(), Qt::PlainText);
    }
    const QList<QLabel *> row = labelsShowing(m_editor->trackPane(), "<img src=x>");
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row.first()->textFormat(), Qt::PlainText);

    manager().renameGroup(manager().stemGroups().first().id, "<b>Bold</b>");
    settle();
    EXPECT_THAT(m_editor->headerRow().undoButton()->toolTip().toStdString(), testing::HasSubstr("&lt;b&gt;Bold&lt;/b&gt;"));
    ShotRecorder("editor-rich-names").shot(*m_editor, "names-as-typed");
}

const QString kLongTrack = QString(300, QLatin1Char('x'));
const QString kLongUnassigned = QString(300, QLatin1Char('y'));
// "Hebrew vocals", in Hebrew.
const QString kHebrewGroup = QStringLiteral("\u05e9\u05d9\u05e8\u05d4 \u05e2\u05d1\u05e8\u05d9\u05ea").repeated(8);

TEST_F(EditorViewTest, ARightToLeftGroupNameStartsBesideItsNumberAsALatinOneDoes)
{
    // Short enough to leave its title room to spare.
    const QString hebrew = kHebrewGroup.left(10);
    makeGroups({{"Drums", {"Kick"}}, {hebrew, {"Snare"}}});
    ShotRecorder("editor-right-to-left-group").shot(*m_editor, "left-to-right-window");
    QList<int> starts;
    for (const QString &name : {QStringLiteral("Drums"), hebrew}) {
        QLabel *title = labelsShowing(m_editor->groupList(), name).value(0);
        ASSERT_NE(title, nullptr) << name.toStdString();
        ASSERT_GT(title->width(), 300) << name.toStdString();
        const auto [first, last] = inkColumns(*title);
        EXPECT_LT(last, title->width() / 2) << name.toStdString() << ": not at the far edge";
        starts.append(title->mapTo(driver().card(name), QPoint(first, 0)).x());
        EXPECT_EQ(title->text().isRightToLeft(), name == hebrew) << "reads in its own direction";
    }
    EXPECT_NEAR(starts[1], starts[0], 2) << "beside the number";
}

class LongNamesTest : public EditorViewTest {
protected:
    LongNamesTest()
        : EditorViewTest(projectWith({kLongTrack, kLongUnassigned}))
    {
    }

    // Whether the widget lies within the other's width.
    static bool withinWidth(const QWidget &widget, const QWidget &outer)
    {
        const QPoint left = widget.mapTo(&outer, QPoint(0, 0));
        return left.x() >= 0 && left.x() + widget.width() <= outer.width();
    }
};

TEST_F(LongNamesTest, CardsChipsAndRowsStayWithinTheWindow)
{
    makeGroups({{QString(300, QLatin1Char('g')), {kLongTrack, "Kick"}}, {kHebrewGroup, {"Snare"}}, {"Empty", {}}});
    ShotRecorder shots("editor-long-names");
    for (const QSize size : {QSize(900, 600), QSize(1600, 1000)}) {
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        m_editor->resize(size);
        settle();
        shots.shot(*m_editor, QString::fromStdString(at));
        StemGroupListView &list = m_editor->groupList();
        EXPECT_LE(list.widget()->width(), list.viewport()->width()) << at << ": the list never scrolls sideways";
        for (StemGroupCardView *card : list.cards()) {
            EXPECT_TRUE(withinWidth(*card, *list.viewport())) << at;
            for (QAbstractButton *button : card->findChildren<QAbstractButton *>()) {
                if (button->isVisibleTo(card)) {
                    EXPECT_TRUE(withinWidth(*button, *card)) << at << ": every button in sight";
                }
            }
            for (TrackChipView *chip : card->chips()) {
                EXPECT_TRUE(withinWidth(*chip, *card)) << at;
            }
        }
        const QList<QLabel *> chipName = labelsShowing(list, kLongTrack);
        ASSERT_EQ(chipName.size(), 1);
        EXPECT_TRUE(static_cast<ElidedLabel *>(chipName.first())->isElided()) << at;
        const QList<QLabel *> title = labelsShowing(list, kHebrewGroup);
        ASSERT_EQ(title.size(), 1);
        EXPECT_TRUE(withinWidth(*title.first(), *list.viewport())) << at;
        EXPECT_TRUE(title.first()->text().isRightToLeft());

        TrackRowView *row = driver().row(kLongUnassigned);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(withinWidth(*row, m_editor->trackPane())) << at;
        const QList<QLabel *> rowName = labelsShowing(*row, kLongUnassigned);
        ASSERT_EQ(rowName.size(), 1);
        EXPECT_TRUE(static_cast<ElidedLabel *>(rowName.first())->isElided()) << at;
    }
}

class LongDuplicateNamesTest : public EditorViewTest {
protected:
    LongDuplicateNamesTest()
        : EditorViewTest(projectWith({kLongTrack, kLongTrack}))
    {
    }
};

// The notice's link and close button are flat, where the style shows no focus.
TEST_F(LongDuplicateNamesTest, TheNoticesButtonsShowTheKeyboardFocus)
{
    m_world.alerts.answerWith("Replace Groups");
    m_editor->oneStemPerTrackButton()->click();
    settle();
    DuplicateNoticeView &notice = m_editor->duplicateNotice();
    const QList<QAbstractButton *> buttons = notice.findChildren<QAbstractButton *>();
    ASSERT_EQ(buttons.size(), 2) << "See more and close";
    for (QAbstractButton *button : buttons) {
        const FocusPictures pictures = FocusPictures::of(*button);
        EXPECT_TRUE(pictures.tookTheFocus) << button->text().toStdString();
        EXPECT_GE(pictures.weakestSide(3), 3.0) << button->text().toStdString();
    }
}

TEST_F(LongDuplicateNamesTest, TheSharedNamesPopoverShortensALongName)
{
    m_world.alerts.answerWith("Replace Groups");
    m_editor->oneStemPerTrackButton()->click();
    settle();
    m_editor->duplicateNotice().seeMoreButton()->click();
    settle();
    QWidget *popover = m_editor->duplicateNotice().popover();
    ASSERT_NE(popover, nullptr);
    ShotRecorder("editor-long-duplicate-names").shot(*popover, "popover");

    const QList<QLabel *> name = labelsShowing(*popover, kLongTrack);
    ASSERT_EQ(name.size(), 1);
    EXPECT_LE(name.first()->x() + name.first()->width(), popover->width());
    const auto *elided = qobject_cast<ElidedLabel *>(name.first());
    ASSERT_NE(elided, nullptr);
    EXPECT_TRUE(elided->isElided());
    EXPECT_GE(popover->height(), popover->heightForWidth(popover->width())) << "the explanation shows whole";
    popover->close();
}

class CoachMarkOverlayTest : public EditorViewTest {
protected:
    CoachMarkOverlayTest()
        : EditorViewTest(SimProject::demo(), false)
    {
    }
    CoachMarkOverlay *overlay() { return static_cast<CoachMarkOverlay *>(m_editor->coachMarkOverlay()); }
};

TEST_F(CoachMarkOverlayTest, DimClickAdvancesAndTheLastFinishes)
{
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(labelsShowing(*overlay(), "1 of 6").size(), 1);
    for (int hint = 2; hint <= 6; ++hint) {
        QTest::mouseClick(overlay(), Qt::LeftButton, {}, QPoint(2, overlay()->height() - 2));
        EXPECT_EQ(labelsShowing(*overlay(), QStringLiteral("%1 of 6").arg(hint)).size(), 1);
    }
    // A click inside the bubble is no advance.
    QTest::mouseClick(overlay()->bubble(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(labelsShowing(*overlay(), "6 of 6").size(), 1);
    QTest::mouseClick(overlay(), Qt::LeftButton, {}, QPoint(2, 2));
    settle();
    EXPECT_EQ(m_editor->coachMarkOverlay(), nullptr);
    EXPECT_EQ(m_world.defaults.value("hasSeenCoachMarks"), QVariant(true));
}

TEST_F(CoachMarkOverlayTest, CloseEndsAtOnce)
{
    overlay()->closeButton()->click();
    settle();
    EXPECT_EQ(m_editor->coachMarkOverlay(), nullptr);
    EXPECT_EQ(m_world.defaults.value("hasSeenCoachMarks"), QVariant(true));
}

TEST_F(CoachMarkOverlayTest, ResizeWhileTheClosedGuideFades)
{
    const QPointer<CoachMarkOverlay> fading(overlay());
    const QRect bubble = fading->bubble()->geometry();
    fading->closeButton()->click();
    // The guide is deleted; the overlay fades a while longer.
    settle();
    ASSERT_FALSE(fading.isNull());
    m_editor->resize(1000, 650);
    settle();
    EXPECT_EQ(fading->geometry(), m_editor->rect());
    EXPECT_EQ(fading->bubble()->geometry(), bubble);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fading.isNull(); }));
}

TEST_F(CoachMarkOverlayTest, TheShadowGoesWithTheBubbleAndLeavesNoTrail)
{
    // Drawn alone, over a plain background, the overlay is its even dim
    // layer, darker by the shadow along every side of the bubble.
    const QImage alone = overlay()->grab().toImage();
    const QRect bubble = overlay()->bubble()->geometry();
    const QPoint centre = bubble.center();
    const int dim = qGray(alone.pixel(bubble.left() - 40, centre.y()));
    for (const QPoint edge : {QPoint(bubble.left() - 2, centre.y()), QPoint(bubble.right() + 2, centre.y()),
                              QPoint(centre.x(), bubble.top() - 2), QPoint(centre.x(), bubble.bottom() + 2)}) {
        EXPECT_LT(qGray(alone.pixel(edge)), dim - 15) << edge.x() << "," << edge.y() << " dim " << dim;
    }

    // What the screen shows once the bubble has glided to the next hint is
    // what a fresh paint shows: no shadow is left where it passed.
    const auto onScreen = [&] { return m_editor->screen()->grabWindow(m_editor->winId()).toImage(); };
    overlay()->mainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !overlay()->isMoving(); }));
    settle();
    const QImage shown = onScreen();
    m_editor->repaint();
    EXPECT_TRUE(shown == onScreen());
}

TEST_F(CoachMarkOverlayTest, BubblesStayInsideTheSmallestEditor)
{
    m_editor->resize(900, 600);
    settle();
    ShotRecorder shots("coach-marks-900x600");
    for (int hint = 1; hint <= 6; ++hint) {
        EXPECT_EQ(overlay()->geometry(), m_editor->rect());
        EXPECT_TRUE(overlay()->rect().contains(overlay()->bubble()->geometry())) << hint;
        shots.shot(*m_editor, QStringLiteral("hint-%1").arg(hint));
        if (hint < 6) {
            const QRect before = overlay()->bubble()->geometry();
            overlay()->mainButton()->click();
            // It glides there rather than jumping.
            EXPECT_TRUE(overlay()->isMoving());
            EXPECT_EQ(overlay()->bubble()->geometry(), before);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !overlay()->isMoving(); }));
        }
    }
}

} // namespace
} // namespace qv::test
