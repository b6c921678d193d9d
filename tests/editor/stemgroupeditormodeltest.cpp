#include "editorfixture.h"

#include "automation/trackimporter.h"
#include "editor/coachmarkguide.h"

#include <QSignalSpy>
#include <QTest>

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using StemGroupEditorModelTest = EditorTest;

TEST_F(StemGroupEditorModelTest, OneStemPerTrackWithoutGroupsAsksNothing)
{
    QSignalSpy scrolls(&model(), &StemGroupEditorModel::scrollToTopRequested);
    ASSERT_TRUE(model().canMakeOneStemPerTrack());
    model().makeOneStemPerTrack();
    EXPECT_THAT(m_world.alerts.alerts(), IsEmpty());
    // One group per distinct unmuted name, in Logic's order; the muted track has none.
    const Groups made = groups();
    EXPECT_THAT(made.first(), Pair("Drums", QStringList{"Drums"}));
    EXPECT_TRUE(std::none_of(made.cbegin(), made.cend(), [](const auto &g) { return g.first == "Room Mics"; }));
    EXPECT_EQ(std::count_if(made.cbegin(), made.cend(), [](const auto &g) { return g.first == "BGV"; }), 1);
    EXPECT_THAT(model().duplicateNames(), ElementsAre("BGV"));
    EXPECT_EQ(model().duplicateNoticeText(), QStringLiteral("1 track name shared by multiple tracks \u2014 grouped together."));
    EXPECT_EQ(scrolls.count(), 1); // at once
    EXPECT_EQ(model().undoToolTip(), "Undo: One Stem per Track");
}

struct ReplaceCase {
    const char *name;
    qsizetype groups;
    QString title;
};

void PrintTo(const ReplaceCase &value, std::ostream *out)
{
    *out << value.name;
}

class ReplaceQuestion : public EditorTest, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceQuestion, CountsTheGroups)
{
    Groups existing;
    for (qsizetype i = 0; i < GetParam().groups; ++i) {
        existing.append({QStringLiteral("Group %1").arg(i), {}});
    }
    makeGroups(existing);
    model().makeOneStemPerTrack(); // no answer: the question is dismissed
    ASSERT_EQ(m_world.alerts.alerts().size(), 1);
    const Alert &question = m_world.alerts.alerts().first();
    EXPECT_EQ(question.title, GetParam().title);
    EXPECT_EQ(question.message, "This will replace your current stem groups and create one group for each imported track.");
    ASSERT_EQ(question.buttons.size(), 2);
    EXPECT_EQ(question.buttons[0].title, "Replace Groups");
    EXPECT_EQ(question.buttons[0].role, Alert::Button::Role::destructive);
    EXPECT_EQ(question.buttons[1].title, "Cancel");
    EXPECT_EQ(groups(), existing);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceQuestion,
                         testing::Values(ReplaceCase{"One", 1, "Replace 1 group with one group per track?"},
                                         ReplaceCase{"Two", 2, "Replace 2 groups with one group per track?"}),
                         [](const auto &info) { return info.param.name; });

TEST_F(StemGroupEditorModelTest, CancelKeepsGroupsAndReplaceRegroups)
{
    makeGroups({{"Drums", {"Kick", "Snare"}}});
    m_world.alerts.answerWith("Cancel");
    model().makeOneStemPerTrack();
    EXPECT_EQ(groups(), (Groups{{"Drums", {"Kick", "Snare"}}}));

    m_world.alerts.answerWith("Replace Groups");
    model().makeOneStemPerTrack();
    EXPECT_THAT(groups()[1], Pair("Kick", QStringList{"Kick"}));
}

TEST_F(StemGroupEditorModelTest, RegroupingWithNoTracksLeftClearsNoticeAndUndoes)
{
    model().makeOneStemPerTrack();
    ASSERT_FALSE(model().duplicateNames().isEmpty());
    const Groups onePerTrack = groups();

    // Logic has quit: the re-import reads no tracks, so no names are shared
    // and no group is left, as one undo step.
    m_world.world.logic.quit();
    m_world.alerts.answerWith("Replace Groups");
    model().makeOneStemPerTrack();
    EXPECT_THAT(groups(), IsEmpty());
    EXPECT_THAT(model().duplicateNames(), IsEmpty());
    EXPECT_FALSE(model().canMakeOneStemPerTrack());

    model().undo();
    EXPECT_EQ(groups(), onePerTrack);
}

TEST_F(StemGroupEditorModelTest, NoticeCloseEmptiesTheNames)
{
    model().makeOneStemPerTrack();
    QSignalSpy changes(&model(), &StemGroupEditorModel::duplicateNamesChanged);
    model().dismissDuplicates();
    EXPECT_THAT(model().duplicateNames(), IsEmpty());
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(StemGroupEditorModelTest, NoticeTextCountsNames)
{
    makeGroups({});
    EXPECT_EQ(model().duplicateNoticeText(), QStringLiteral("0 track names shared by multiple tracks \u2014 grouped together."));
}

TEST_F(StemGroupEditorModelTest, AddTwiceMakesTwoGroupsOfTheSameName)
{
    model().addGroup();
    model().addGroup();
    EXPECT_EQ(groups(), (Groups{{"Stem Group", {}}, {"Stem Group", {}}}));
}

TEST_F(StemGroupEditorModelTest, RemoveTakesTheLastGroupInListOrder)
{
    EXPECT_FALSE(model().canRemoveGroup());
    makeGroups({{"Drums", {"Kick"}}, {"Bass", {"Bass DI"}}, {"Keys", {}}});
    manager().moveGroups({2}, 0);
    model().removeLastGroup();
    EXPECT_EQ(groups(), (Groups{{"Keys", {}}, {"Drums", {"Kick"}}}));
    EXPECT_EQ(model().undoToolTip(), QStringLiteral("Undo: Delete group \u201cBass\u201d"));
}

TEST_F(StemGroupEditorModelTest, UndoAndRedoToolTipsFollowTheHistory)
{
    EXPECT_FALSE(model().canUndo());
    EXPECT_EQ(model().undoToolTip(), "Undo");
    EXPECT_EQ(model().redoToolTip(), "Redo");
    model().addGroup();
    EXPECT_TRUE(model().canUndo());
    EXPECT_EQ(model().undoToolTip(), QStringLiteral("Undo: Create group \u201cStem Group\u201d"));
    manager().renameGroup(groupId("Stem Group"), "<b>Drums</b>");
    EXPECT_EQ(model().undoToolTip(), QStringLiteral("Undo: Rename \u201cStem Group\u201d to \u201c<b>Drums</b>\u201d"));
    model().undo();
    model().undo();
    EXPECT_FALSE(model().canUndo());
    EXPECT_EQ(model().undoToolTip(), "Undo");
    EXPECT_TRUE(model().canRedo());
    EXPECT_EQ(model().redoToolTip(), QStringLiteral("Redo: Create group \u201cStem Group\u201d"));
    model().redo();
    EXPECT_EQ(groups(), (Groups{{"Stem Group", {}}}));
}

TEST_F(StemGroupEditorModelTest, RefreshSuggestsGroupsAndScrollsUpAfterAMoment)
{
    makeGroups({{"Mine", {"Kick"}}});
    QSignalSpy scrolls(&model(), &StemGroupEditorModel::scrollToTopRequested);
    model().refresh();
    EXPECT_NE(groups(), (Groups{{"Mine", {"Kick"}}}));
    EXPECT_FALSE(groups().isEmpty());
    EXPECT_EQ(scrolls.count(), 0);
    EXPECT_TRUE(scrolls.wait(2000));
}

TEST_F(StemGroupEditorModelTest, HelpIsARequest)
{
    QSignalSpy requests(&model(), &StemGroupEditorModel::helpRequested);
    model().requestHelp();
    EXPECT_EQ(requests.count(), 1);
}

TEST_F(StemGroupEditorModelTest, TrackListsSplitMutedAndCountUnmuted)
{
    makeGroups({{"Drums", {"Kick", "Snare"}}});
    // Room Mics is muted and Bass Amp switched off.
    QStringList muted;
    for (const ImportedTrack &track : model().unassignedTracks(true)) {
        muted.append(track.name);
    }
    EXPECT_THAT(muted, ElementsAre("Room Mics", "Bass Amp"));
    const qsizetype unmuted = model().unassignedTracks(false).size();
    EXPECT_EQ(model().unassignedHeader(), QStringLiteral("Unassigned Tracks (%1)").arg(unmuted));
    EXPECT_EQ(model().mutedHeader(), "Muted Tracks (2)");
    EXPECT_EQ(model().visibleOrder().last(), "Bass Amp");
    EXPECT_FALSE(model().visibleOrder().contains("Kick"));
}

TEST_F(StemGroupEditorModelTest, NoImportMeansEmptyStateAndZeroCount)
{
    manager().setImportedTracks({});
    EXPECT_FALSE(model().hasImportedTracks());
    EXPECT_EQ(model().unassignedHeader(), "Unassigned Tracks (0)");
    EXPECT_FALSE(model().canMakeOneStemPerTrack());
}

TEST_F(StemGroupEditorModelTest, SharedNameSelectsBothTracks)
{
    model().clickTrack("BGV", Qt::NoModifier);
    EXPECT_TRUE(model().selection().contains("BGV"));
    // A range from BGV runs from the first row of that name.
    model().clickTrack("FX Riser", Qt::ShiftModifier);
    EXPECT_THAT(model().selection().names(), ElementsAre("BGV", "FX Riser"));
}

TEST_F(StemGroupEditorModelTest, CoachMarksFollowTheStoredDefault)
{
    ASSERT_NE(model().coachMarks(), nullptr);
    EXPECT_EQ(model().coachMarks()->counterText(), "1 of 6");
    QSignalSpy gone(&model(), &StemGroupEditorModel::coachMarksChanged);
    model().coachMarks()->close();
    EXPECT_EQ(gone.count(), 1);
    EXPECT_EQ(model().coachMarks(), nullptr);
    EXPECT_EQ(m_world.defaults.value("hasSeenCoachMarks"), QVariant(true));

    StemGroupEditorModel later(app(), services());
    EXPECT_EQ(later.coachMarks(), nullptr);
}

using DeferredModelTest = DeferredEditorTest;

TEST_F(DeferredModelTest, ImportActionsAreDisabledWhileImporting)
{
    QList<bool> refreshable;
    QList<bool> regroupable;
    QObject::connect(&model(), &StemGroupEditorModel::changed, [&] {
        refreshable.append(model().canRefresh());
        regroupable.append(model().canMakeOneStemPerTrack());
    });
    model().refresh();
    runEventLoop();
    EXPECT_THAT(refreshable, testing::Contains(false));
    EXPECT_THAT(regroupable, testing::Contains(false));
    EXPECT_TRUE(model().canRefresh());
    EXPECT_TRUE(model().canMakeOneStemPerTrack());
}

TEST_F(DeferredModelTest, ImportActionsAreDisabledFromTheClick)
{
    // The importer has not yet said it is under way.
    model().makeOneStemPerTrack();
    EXPECT_FALSE(model().canRefresh());
    EXPECT_FALSE(model().canMakeOneStemPerTrack());
    model().makeOneStemPerTrack();
    model().refresh();
    runEventLoop();
    EXPECT_EQ(manager().undoStack().size(), 1);
    // One group per track, not Refresh's suggestions.
    EXPECT_THAT(groups().first(), Pair("Drums", QStringList{"Drums"}));
    EXPECT_TRUE(model().canRefresh());
    EXPECT_TRUE(model().canMakeOneStemPerTrack());
}

TEST_F(DeferredModelTest, OneStemPerTrackFinishesAfterTheEditorHasGone)
{
    model().makeOneStemPerTrack();
    closeEditor();
    runEventLoop();
    EXPECT_THAT(groups().first(), Pair("Drums", QStringList{"Drums"}));
}

} // namespace
} // namespace qv::test
