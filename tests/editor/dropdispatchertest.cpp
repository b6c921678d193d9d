#include "editorfixture.h"

#include <QSignalSpy>

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using DropDispatcherTest = EditorTest;

TEST_F(DropDispatcherTest, CardDropMovesNamesIntoTheGroupAsOneStep)
{
    makeGroups({{"Drums", {"Kick"}}, {"Bass", {"Bass DI"}}});
    model().clickTrack("Snare", Qt::NoModifier);
    model().clickTrack("Toms", Qt::ControlModifier);
    drops().dropOnCard(*text({"Snare", "Bass DI", "Not A Track"}), groupId("Drums"));
    // Names that are no tracks are assigned all the same.
    EXPECT_EQ(groups(), (Groups{{"Drums", {"Kick", "Snare", "Bass DI", "Not A Track"}}, {"Bass", {}}}));
    EXPECT_THAT(model().selection().names(), ElementsAre("Toms"));
    EXPECT_EQ(manager().undoStack().size(), 1);
    EXPECT_EQ(model().undoToolTip(), "Undo: Assign 3 tracks");
}

TEST_F(DropDispatcherTest, DropsWithoutNamesChangeNothing)
{
    makeGroups({{"Drums", {"Kick"}}});
    QMimeData invalid;
    invalid.setData("text/plain", "\xff\xfe");
    QMimeData empty;
    empty.setText("\n\n");
    for (const QMimeData *data : {&invalid, &empty}) {
        drops().dropOnCard(*data, groupId("Drums"));
        drops().dropOnList(*data);
        drops().dropOnTrackList(*data);
    }
    EXPECT_EQ(groups(), (Groups{{"Drums", {"Kick"}}}));
    EXPECT_THAT(manager().undoStack(), IsEmpty());
}

TEST_F(DropDispatcherTest, ListDropMakesAGroupNamedAfterTheFirstKeptName)
{
    makeGroups({{"Drums", {"Kick"}}});
    model().clickTrack("Room Mics", Qt::NoModifier); // muted
    model().clickTrack("Snare", Qt::ControlModifier);
    model().clickTrack("Toms", Qt::ControlModifier);
    model().clickTrack("Kick", Qt::ControlModifier);
    const QStringList dragged = model().dragNames("Snare");
    ASSERT_THAT(dragged, ElementsAre("Room Mics", "Snare", "Toms", "Kick"));

    drops().dropOnList(*text(dragged + QStringList{"Snare"}));
    // The muted track and the assigned one stay out; the repeated name counts once.
    EXPECT_EQ(groups(), (Groups{{"Drums", {"Kick"}}, {"Snare", {"Snare", "Toms"}}}));
    EXPECT_THAT(model().selection().names(), ElementsAre("Room Mics", "Kick"));
    EXPECT_EQ(manager().undoStack().size(), 1);
}

TEST_F(DropDispatcherTest, ListDropChecksAFreshTrackList)
{
    // Since the last import Kick was unmuted in Logic and Room Mics muted; the
    // drop reads Logic again and goes by what it finds.
    QList<ImportedTrack> stale = manager().importedTracks();
    for (ImportedTrack &track : stale) {
        track.isMuted = track.name == "Kick";
        if (track.name == "Room Mics") {
            track.isMuted = false;
        }
    }
    manager().setImportedTracks(stale);
    drops().dropOnList(*text({"Room Mics", "Kick"}));
    EXPECT_EQ(groups(), (Groups{{"Kick", {"Kick"}}}));
}

TEST_F(DropDispatcherTest, ListDropOfAssignedOrUnknownNamesDoesNothing)
{
    makeGroups({{"Drums", {"Kick"}}});
    drops().dropOnList(*text({"Kick"})); // a chip
    drops().dropOnList(*text({"Nobody"}));
    drops().dropOnList(*text({"Room Mics"}));
    EXPECT_EQ(groups(), (Groups{{"Drums", {"Kick"}}}));
}

TEST_F(DropDispatcherTest, ListDropWhileLogicIsNotRunningMakesNoGroup)
{
    m_world.world.logic.quit();
    drops().dropOnList(*text({"Snare"}));
    EXPECT_THAT(groups(), IsEmpty());
    EXPECT_THAT(manager().importedTracks(), IsEmpty());
}

TEST_F(DropDispatcherTest, ListDropOfATakenNameAsksFirst)
{
    makeGroups({{"Snare", {}}});
    model().clickTrack("Snare", Qt::NoModifier);
    m_world.alerts.answerWith("Cancel");
    drops().dropOnList(*text({"Snare", "Toms"}));
    ASSERT_EQ(m_world.alerts.alerts().size(), 1);
    const Alert &question = m_world.alerts.alerts().first();
    EXPECT_EQ(question.title, QStringLiteral("A group named \u201cSnare\u201d already exists."));
    EXPECT_EQ(question.message, "Do you want to add the track to the existing group instead of creating a new one?");
    EXPECT_EQ(question.buttons[0].title, "Add to Existing Group");
    EXPECT_EQ(question.buttons[1].title, "Cancel");
    EXPECT_EQ(groups(), (Groups{{"Snare", {}}}));
    EXPECT_THAT(model().selection().names(), ElementsAre("Snare"));

    m_world.alerts.answerWith("Add to Existing Group");
    drops().dropOnList(*text({"Snare", "Toms"}));
    EXPECT_EQ(groups(), (Groups{{"Snare", {"Snare", "Toms"}}}));
    EXPECT_THAT(model().selection().names(), IsEmpty());
}

TEST_F(DropDispatcherTest, TakenNameMatchesCanonicalSpellings)
{
    QList<ImportedTrack> tracks = manager().importedTracks();
    makeGroups({{QStringLiteral("Cafe\u0301"), {}}});
    m_world.alerts.answerWith("Cancel");
    drops().dropOnList(*text({"Snare"}));
    EXPECT_THAT(m_world.alerts.alerts(), IsEmpty());
    makeGroups({{QStringLiteral("Snare"), {}}});
    m_world.alerts.answerWith("Cancel");
    drops().dropOnList(*text({"Snare"}));
    EXPECT_EQ(m_world.alerts.alerts().size(), 1);
}

// Answers the question after the user renamed the group while it was open.
class RenamingPresenter : public AlertPresenter {
public:
    explicit RenamingPresenter(StemGroupManager &manager)
        : m_manager(manager)
    {
    }
    std::optional<int> present(const Alert &) override
    {
        m_manager.renameGroup(m_manager.stemGroups().first().id, "Snares");
        return 0;
    }

private:
    StemGroupManager &m_manager;
};

TEST_F(DropDispatcherTest, AddToExistingGroupAfterARenameAddsNothing)
{
    makeGroups({{"Snare", {}}});
    RenamingPresenter presenter(manager());
    StemGroupEditorModel editor(app(), EditorServices{presenter, m_world.defaults});
    DropDispatcher editorDrops(app(), editor);
    editorDrops.dropOnList(*text({"Snare"}));
    EXPECT_EQ(groups(), (Groups{{"Snares", {}}}));
}

TEST_F(DropDispatcherTest, TrackListDropUnassignsEachNameAsItsOwnStep)
{
    makeGroups({{"Drums", {"Kick", "Snare"}}, {"Bass", {"Bass DI"}}});
    drops().dropOnTrackList(*text({"Kick", "Bass DI", "Kick", "Nobody"}));
    EXPECT_EQ(groups(), (Groups{{"Drums", {"Snare"}}, {"Bass", {}}}));
    EXPECT_EQ(manager().undoStack().size(), 2);
    model().undo();
    EXPECT_EQ(groups(), (Groups{{"Drums", {"Snare"}}, {"Bass", {"Bass DI"}}}));
}

TEST_F(DropDispatcherTest, ChipToAnotherCardAndBack)
{
    makeGroups({{"Drums", {"Kick", "Snare"}}, {"Perc", {}}});
    drops().dropOnCard(*text({"Kick"}), groupId("Perc"));
    EXPECT_EQ(groups(), (Groups{{"Drums", {"Snare"}}, {"Perc", {"Kick"}}}));
    drops().dropOnTrackList(*text({"Kick"}));
    EXPECT_EQ(groups(), (Groups{{"Drums", {"Snare"}}, {"Perc", {}}}));
    EXPECT_EQ(manager().undoStack().size(), 2);
}

struct MoveCase {
    const char *name;
    QStringList moved;
    qsizetype destination;
    QStringList order;
    bool recorded;
};

void PrintTo(const MoveCase &value, std::ostream *out)
{
    *out << value.name;
}

class GroupMove : public EditorTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(GroupMove, ReordersOrKeepsTheOrder)
{
    makeGroups({{"A", {}}, {"B", {}}, {"C", {}}});
    QList<QUuid> ids;
    for (const QString &name : GetParam().moved) {
        ids.append(groupId(name));
    }
    drops().dropGroupMove(*TrackNamePayload::encodeGroupMove(ids), GetParam().destination);
    QStringList order;
    for (const auto &group : groups()) {
        order.append(group.first);
    }
    EXPECT_EQ(order, GetParam().order);
    EXPECT_EQ(!manager().undoStack().isEmpty(), GetParam().recorded);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupMove,
                         testing::Values(MoveCase{"FirstToEnd", {"A"}, 3, {"B", "C", "A"}, true},
                                         MoveCase{"LastToFront", {"C"}, 0, {"C", "A", "B"}, true},
                                         MoveCase{"OntoItself", {"B"}, 1, {"A", "B", "C"}, false},
                                         MoveCase{"RightAfterItself", {"B"}, 2, {"A", "B", "C"}, false},
                                         MoveCase{"OutOfRange", {"A"}, 7, {"A", "B", "C"}, false},
                                         // An id the drag carries twice counts once.
                                         MoveCase{"TwiceOntoItself", {"B", "B"}, 1, {"A", "B", "C"}, false},
                                         MoveCase{"TwiceRightAfterItself", {"B", "B"}, 2, {"A", "B", "C"}, false},
                                         MoveCase{"TwiceInABlockOntoItself", {"A", "B", "A"}, 0, {"A", "B", "C"},
                                                  false},
                                         MoveCase{"TwiceToEnd", {"A", "A"}, 3, {"B", "C", "A"}, true}),
                         [](const auto &info) { return info.param.name; });

TEST_F(DropDispatcherTest, GroupMoveIsNoNameDrop)
{
    makeGroups({{"A", {}}});
    const std::unique_ptr<QMimeData> move = TrackNamePayload::encodeGroupMove({groupId("A")});
    EXPECT_FALSE(DropDispatcher::carriesNames(*move));
    EXPECT_TRUE(DropDispatcher::carriesGroupMove(*move));
    drops().dropOnList(*move);
    drops().dropOnCard(*move, groupId("A"));
    EXPECT_EQ(groups(), (Groups{{"A", {}}}));
}

using DeferredDropTest = DeferredEditorTest;

TEST_F(DeferredDropTest, ListDropFinishesAfterTheEditorHasGone)
{
    drops().dropOnList(*text({"Snare"}));
    closeEditor();
    runEventLoop();
    EXPECT_EQ(groups(), (Groups{{"Snare", {"Snare"}}}));
}

} // namespace
} // namespace qv::test
