#include "journeyrig.h"

#include "app/appstate.h"
#include "app/mainwindow.h"
#include "editor/headerrowview.h"
#include "editor/stemgroupcardview.h"
#include "editor/stemgroupeditormodel.h"
#include "editor/stemgroupeditorview.h"
#include "editor/trackchipview.h"
#include "editor/trackrowview.h"
#include "guisupport/editordriver.h"
#include "model/applicationsupport.h"
#include "model/stemgroupmanager.h"
#include "model/stemgroupstore.h"
#include "ui/elidedlabel.h"

#include <QLineEdit>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace qv::test {
namespace {

using Groups = QList<std::pair<QString, QStringList>>;

Groups groupsOf(const QList<StemGroup> &list)
{
    Groups groups;
    for (const StemGroup &group : list) {
        groups.append({group.name, group.trackNames});
    }
    return groups;
}

// A tooltip's text as the user reads it (tooltips are escaped plain text).
QString shownToolTip(const QWidget &widget)
{
    QTextDocument document;
    document.setHtml(widget.toolTip());
    return document.toPlainText();
}

class ArrangingJourney : public testing::Test {
protected:
    Groups shown() { return groupsOf(rig.state().stemGroupManager().stemGroups()); }

    // The stem-group file in Application Support, as the next launch reads it.
    Groups stored()
    {
        const std::optional<StemGroupStore::Contents> contents = StemGroupStore(applicationSupportPath()).read();
        return contents ? groupsOf(contents->stemGroups) : Groups();
    }

    // A picture of the step, once the file is seen to hold the groups shown.
    void step(const QString &name)
    {
        EXPECT_EQ(stored(), shown()) << "after " << name.toStdString();
        rig.shot(name);
    }

    QStringList selectedRows()
    {
        QStringList names;
        for (const TrackRowView *row : editor.trackPane().rows()) {
            if (row->isSelected()) {
                names.append(row->trackName());
            }
        }
        return names;
    }

    QString groupName(qsizetype index) { return shown().value(index).first; }

    // Double-clicks the card's name, not a chip of the same name, as a user starts a rename.
    QLineEdit *startRename(const QString &group)
    {
        StemGroupCardView *card = driver.card(group);
        for (ElidedLabel *label : card->findChildren<ElidedLabel *>()) {
            if (label->fullText() == group && !qobject_cast<TrackChipView *>(label->parentWidget())) {
                QTest::mouseDClick(label, Qt::LeftButton);
            }
        }
        EXPECT_TRUE(card->isEditingName()) << group.toStdString();
        return card->nameField();
    }

    // Clicks the card's delete button.
    void deleteCard(const QString &group)
    {
        StemGroupCardView *card = driver.card(group);
        ASSERT_NE(card, nullptr);
        for (QToolButton *button : card->findChildren<QToolButton *>()) {
            if (shownToolTip(*button) == QStringLiteral("Delete stem group")) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no delete button on " << group.toStdString();
    }

    // Presses Refresh and waits until the import has replaced the groups.
    void refresh(const std::function<bool()> &replaced)
    {
        QTest::mouseClick(editor.refreshButton(), Qt::LeftButton);
        ASSERT_TRUE(qv::test::waitUntil(replaced)) << "the import with suggestions";
        EXPECT_EQ(shownToolTip(*editor.headerRow().undoButton()), QStringLiteral("Undo: Replace Groups"));
    }

    void undo() { QTest::mouseClick(editor.headerRow().undoButton(), Qt::LeftButton); }

    // The group that holds the track, empty when none does.
    QString holder(const QString &track)
    {
        for (const auto &[group, tracks] : shown()) {
            if (tracks.contains(track)) {
                return group;
            }
        }
        return {};
    }

    // Each test's pictures in a folder of their own.
    JourneyRig rig{QStringLiteral("arranging/")
                   + QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name())};
    StemGroupEditorView &editor = rig.launchToEditor();
    EditorDriver driver{editor};
};

TEST_F(ArrangingJourney, SelectDropMoveRenameUndoAndRedo)
{
    const Groups suggested = shown();
    step(QStringLiteral("suggested"));

    driver.click(QStringLiteral("Rhythm Gtr L"));
    driver.click(QStringLiteral("Acoustic Gtr"), Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(), (QStringList{"Rhythm Gtr L", "Rhythm Gtr R", "Acoustic Gtr"}));
    driver.click(QStringLiteral("Rhythm Gtr R"), Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), (QStringList{"Rhythm Gtr L", "Acoustic Gtr"}));
    driver.click(QStringLiteral("Rhythm Gtr R"), Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), (QStringList{"Rhythm Gtr L", "Rhythm Gtr R", "Acoustic Gtr"}));
    step(QStringLiteral("three-selected"));

    // Dropped on the list: a new group named after the first selected track.
    driver.dropOnList(editor.model().dragNames(QStringLiteral("Rhythm Gtr R")));
    ASSERT_TRUE(qv::test::waitUntil([&] { return shown().size() == suggested.size() + 1; }));
    EXPECT_EQ(shown().last(), (std::pair<QString, QStringList>{"Rhythm Gtr L", {"Rhythm Gtr L", "Acoustic Gtr", "Rhythm Gtr R"}}))
        << "the tracks in the order they were selected";
    step(QStringLiteral("new-group"));

    // A chip to another card, then back to the track list.
    driver.dropOnCard(groupName(0), {QStringLiteral("Acoustic Gtr")});
    ASSERT_TRUE(qv::test::waitUntil([&] { return shown().first().second.contains(QStringLiteral("Acoustic Gtr")); }));
    EXPECT_EQ(shown().last().second, (QStringList{"Rhythm Gtr L", "Rhythm Gtr R"}));
    step(QStringLiteral("chip-moved"));
    driver.dropOnTrackList({QStringLiteral("Acoustic Gtr")});
    ASSERT_TRUE(qv::test::waitUntil([&] { return !shown().first().second.contains(QStringLiteral("Acoustic Gtr")); }));
    EXPECT_NE(driver.row(QStringLiteral("Acoustic Gtr")), nullptr);
    step(QStringLiteral("chip-back-to-the-tracks"));

    // Renamed in place, committed by Return.
    QLineEdit *field = startRename(QStringLiteral("Rhythm Gtr L"));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Guitars 2"));
    rig.shot(QStringLiteral("renaming"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(shown().last().first, QStringLiteral("Guitars 2"));
    step(QStringLiteral("renamed"));

    // Undo and Redo from the header row, then from the keyboard.
    QToolButton *undo = editor.headerRow().undoButton();
    QToolButton *redo = editor.headerRow().redoButton();
    EXPECT_EQ(shownToolTip(*undo), QStringLiteral("Undo: Rename \u201cRhythm Gtr L\u201d to \u201cGuitars 2\u201d"));
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(shown().last().first, QStringLiteral("Rhythm Gtr L"));
    EXPECT_EQ(shownToolTip(*redo), QStringLiteral("Redo: Rename \u201cRhythm Gtr L\u201d to \u201cGuitars 2\u201d"));
    step(QStringLiteral("undone"));
    QTest::mouseClick(redo, Qt::LeftButton);
    EXPECT_EQ(shown().last().first, QStringLiteral("Guitars 2"));
    step(QStringLiteral("redone"));

    rig.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window()));
    QTest::keyClick(&rig.window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown().last().first, QStringLiteral("Rhythm Gtr L"));
    step(QStringLiteral("undone-by-keyboard"));
    QTest::keyClick(&rig.window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shown().last().first, QStringLiteral("Guitars 2"));
    step(QStringLiteral("redone-by-keyboard"));

    // In a name being edited, the shortcut undoes the typing, not the rename before it.
    field = startRename(QStringLiteral("Guitars 2"));
    QTest::keyClicks(field, QStringLiteral("xyz"));
    const QString typed = field->text();
    ASSERT_NE(typed, QStringLiteral("Guitars 2"));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("Guitars 2"));
    EXPECT_EQ(shown().last().first, QStringLiteral("Guitars 2"));
    rig.shot(QStringLiteral("typing-undone"));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(shown().last().first, QStringLiteral("Guitars 2"));
    step(QStringLiteral("rename-cancelled"));
}

TEST_F(ArrangingJourney, RefreshThenUndoGivesBackTheGroupsBeforeIt)
{
    const Groups suggested = shown();
    ASSERT_EQ(groupName(0), QStringLiteral("Drums"));

    // A deleted card: Refresh suggests it again, Undo takes the suggestion back.
    deleteCard(QStringLiteral("Drums"));
    const Groups withoutDrums = shown();
    ASSERT_EQ(withoutDrums.size(), suggested.size() - 1);
    step(QStringLiteral("drums-deleted"));
    refresh([&] { return shown().size() == suggested.size(); });
    EXPECT_EQ(shown(), suggested);
    step(QStringLiteral("drums-deleted-refreshed"));
    undo();
    EXPECT_EQ(shown(), withoutDrums) << "no second Drums card";
    step(QStringLiteral("drums-deleted-refresh-undone"));
    undo();
    EXPECT_EQ(shown(), suggested);
    step(QStringLiteral("drums-back"));

    // A moved track: after Refresh and Undo it is where the user put it.
    driver.dropOnCard(QStringLiteral("Bass"), {QStringLiteral("Kick")});
    ASSERT_EQ(holder(QStringLiteral("Kick")), QStringLiteral("Bass"));
    const Groups kickInBass = shown();
    refresh([&] { return holder(QStringLiteral("Kick")) == QStringLiteral("Drums"); });
    undo();
    EXPECT_EQ(shown(), kickInBass);
    step(QStringLiteral("kick-in-bass-refresh-undone"));
    undo();
    EXPECT_EQ(holder(QStringLiteral("Kick")), QStringLiteral("Drums"));
    // Redo makes both steps again.
    QTest::mouseClick(editor.headerRow().redoButton(), Qt::LeftButton);
    EXPECT_EQ(shown(), kickInBass);
    QTest::mouseClick(editor.headerRow().redoButton(), Qt::LeftButton);
    EXPECT_EQ(holder(QStringLiteral("Kick")), QStringLiteral("Drums"));
    EXPECT_EQ(shown().size(), suggested.size());
    step(QStringLiteral("refresh-redone"));
}

} // namespace
} // namespace qv::test
