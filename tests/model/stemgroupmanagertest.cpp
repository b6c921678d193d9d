#include "managerfixture.h"
#include "support/utf8text.h"

using StemGroupManager = qv::test::ManagerTest;
using Action = qv::StemGroupAction;

namespace {

QStringList names(std::initializer_list<const char *> texts)
{
    QStringList result;
    for (const char *text : texts) {
        result.append(s(text));
    }
    return result;
}

} // namespace

TEST_F(StemGroupManager, CreateGroupDoneUndoneRedone)
{
    const QUuid first = manager().createGroup(s("New Group"));
    const QUuid second = manager().createGroup(s("New Group"));
    EXPECT_NE(first, second);
    EXPECT_EQ(groupNames(), names({"New Group", "New Group"}));
    EXPECT_EQ(manager().stemGroups()[1].order, 1);
    EXPECT_EQ(manager().undoStack().size(), 2);
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("Create group \u201CNew Group\u201D"));
    EXPECT_EQ(storedGroupNames(), names({"New Group", "New Group"}));
    EXPECT_EQ(m_changes, 2);

    manager().undo();
    EXPECT_EQ(manager().stemGroups().size(), 1);
    EXPECT_EQ(manager().stemGroups()[0].id, first);
    EXPECT_EQ(storedGroupNames(), names({"New Group"}));

    manager().redo();
    ASSERT_EQ(manager().stemGroups().size(), 2);
    EXPECT_EQ(manager().stemGroups()[1].id, second);
    EXPECT_TRUE(numbered());
    EXPECT_EQ(m_changes, 4);
}

TEST_F(StemGroupManager, CreateGroupWithTracksTakesTheNamesFromOtherGroups)
{
    manager().setImportedTracks({track(s("Kick"), 1), track(s("Snare"), 2, true), track(s("Bass"), 3)});
    manager().replaceGroups({groupWith(s("Old"), names({"Kick", "Bass", "Snare"}), true)});
    const QUuid id = manager().createGroupWithTracks(s("Drums"), names({"Snare", "Kick", "Snare"}));

    EXPECT_EQ(group(s("Old")).trackNames, names({"Bass"}));
    EXPECT_TRUE(group(s("Old")).requiresRealTimeBounce); // groups that lose names keep their flag
    EXPECT_EQ(group(s("Drums")).trackNames, names({"Snare", "Kick", "Snare"}));
    EXPECT_TRUE(group(s("Drums")).requiresRealTimeBounce);
    EXPECT_EQ(group(s("Drums")).order, 1);

    // Undo removes the group; the names it took stay unassigned.
    manager().undo();
    EXPECT_EQ(groupNames(), names({"Old"}));
    EXPECT_EQ(manager().unassignedTracks().size(), 2);

    manager().redo();
    EXPECT_EQ(group(s("Drums")).id, id);
    EXPECT_EQ(group(s("Drums")).trackNames, names({"Snare", "Kick"}));
    EXPECT_TRUE(group(s("Drums")).requiresRealTimeBounce);
}

TEST_F(StemGroupManager, AddAndReplaceGroupsRecordNothing)
{
    manager().createGroup(s("A"));
    manager().undo();
    ASSERT_EQ(manager().redoStack().size(), 1);

    manager().addGroup(s("Suggested"));
    qv::StemGroup numberedWrongly = groupWith(s("Keys"), names({"Piano"}));
    numberedWrongly.order = 7;
    manager().replaceGroups({groupWith(s("Drums"), {}), numberedWrongly});

    EXPECT_EQ(groupNames(), names({"Drums", "Keys"}));
    EXPECT_TRUE(numbered());
    EXPECT_TRUE(manager().undoStack().isEmpty());
    EXPECT_EQ(manager().redoStack().size(), 1);
    EXPECT_EQ(storedGroupNames(), names({"Drums", "Keys"}));
}

TEST_F(StemGroupManager, DeleteGroupDoneUndoneRedone)
{
    qv::StemGroup keys = groupWith(s("Keys"), names({"a", "b"}), true);
    keys.notes = s("check the pad");
    keys.fileNameTemplate = s("{Stem}");
    keys.exportSettings = qv::ExportSettings{qv::AudioFormat::aiff, qv::BitDepth::sixteen, qv::SampleRate::sr96000,
                                             qv::BounceMode::realTime, true, false};
    manager().setImportedTracks({track(s("a"), 1, true), track(s("b"), 2)});
    manager().replaceGroups({groupWith(s("Drums"), {}), keys, groupWith(s("Bass"), {})});
    const qv::StemGroup before = manager().stemGroups()[1];

    manager().deleteGroup(keys.id);
    EXPECT_EQ(groupNames(), names({"Drums", "Bass"}));
    EXPECT_TRUE(numbered());
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("Delete group \u201CKeys\u201D"));

    manager().undo();
    EXPECT_EQ(groupNames(), names({"Drums", "Keys", "Bass"}));
    EXPECT_EQ(manager().stemGroups()[1], before);
    EXPECT_EQ(storedGroupNames(), names({"Drums", "Keys", "Bass"}));

    manager().redo();
    EXPECT_EQ(groupNames(), names({"Drums", "Bass"}));
}

TEST_F(StemGroupManager, UnknownIdsNeitherSaveNorRecord)
{
    manager().setStemGroups({groupWith(s("Drums"), names({"Kick"}))});
    m_changes = 0;
    manager().deleteGroup(QUuid::createUuid());
    manager().renameGroup(QUuid::createUuid(), s("x"));
    manager().assignTracks(names({"Kick"}), QUuid::createUuid());
    manager().assignTracks(names({"Kick"}), QUuid());
    EXPECT_FALSE(storeExists());
    EXPECT_TRUE(manager().undoStack().isEmpty());
    EXPECT_EQ(m_changes, 0);
    // An assignment to a missing group takes no name out of its group.
    EXPECT_EQ(group(s("Drums")).trackNames, names({"Kick"}));
}

TEST_F(StemGroupManager, RenameGroupDoneUndoneRedone)
{
    const QUuid id = manager().createGroup(s("Gtr"));
    manager().renameGroup(id, s("Guitars"));
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("Rename \u201CGtr\u201D to \u201CGuitars\u201D"));
    EXPECT_EQ(storedGroupNames(), names({"Guitars"}));
    manager().undo();
    EXPECT_EQ(groupNames(), names({"Gtr"}));
    manager().redo();
    EXPECT_EQ(groupNames(), names({"Guitars"}));
    EXPECT_EQ(manager().stemGroups()[0].id, id);
    // An unchanged name is still a step.
    manager().renameGroup(id, s("Guitars"));
    EXPECT_EQ(manager().undoStack().size(), 3);
}

TEST_F(StemGroupManager, AssignTracksDoneUndoneRedone)
{
    manager().setImportedTracks({track(s("a"), 1, true), track(s("b"), 2), track(s("c"), 3)});
    manager().replaceGroups({groupWith(s("X"), names({"a", "c"}), true), groupWith(s("Y"), names({"c2"}))});
    const QUuid y = group(s("Y")).id;

    manager().assignTracks(names({"a", "b"}), y);
    EXPECT_EQ(group(s("X")).trackNames, names({"c"}));
    EXPECT_TRUE(group(s("X")).requiresRealTimeBounce); // not recomputed
    EXPECT_EQ(group(s("Y")).trackNames, names({"c2", "a", "b"}));
    EXPECT_TRUE(group(s("Y")).requiresRealTimeBounce);
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("Assign 2 tracks"));
    const auto &step = std::get<Action::AssignedTracks>(manager().undoStack().last().payload);
    EXPECT_EQ(step.previousGroupIds, (QList<std::pair<QString, QUuid>>{{s("a"), group(s("X")).id}}));

    // a goes back to the end of X, b to no group.
    manager().undo();
    EXPECT_EQ(group(s("X")).trackNames, names({"c", "a"}));
    EXPECT_EQ(group(s("Y")).trackNames, names({"c2"}));
    EXPECT_TRUE(group(s("X")).requiresRealTimeBounce);
    EXPECT_EQ(manager().unassignedTracks().size(), 1);

    manager().redo();
    EXPECT_EQ(group(s("X")).trackNames, names({"c"}));
    EXPECT_EQ(group(s("Y")).trackNames, names({"c2", "a", "b"}));
}

TEST_F(StemGroupManager, AssignTracksEdgeCases)
{
    manager().setImportedTracks({track(s("a"), 1), track(s("b"), 2, true)});
    manager().replaceGroups({groupWith(s("T"), names({"a", "b", "x"})), groupWith(s("P"), names({"p"}), true),
                             groupWith(s("Q"), names({"q"}), true)});
    const QUuid target = group(s("T")).id;

    // An empty list changes no list but recomputes the target's flag.
    EXPECT_FALSE(group(s("T")).requiresRealTimeBounce);
    manager().assignTracks({}, target);
    EXPECT_TRUE(group(s("T")).requiresRealTimeBounce);
    EXPECT_EQ(group(s("T")).trackNames, names({"a", "b", "x"}));
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("Assign 0 tracks"));

    // A name the target holds moves to its end, with the target as former owner.
    manager().assignTracks(names({"a"}), target);
    EXPECT_EQ(group(s("T")).trackNames, names({"b", "x", "a"}));
    EXPECT_EQ(std::get<Action::AssignedTracks>(manager().undoStack().last().payload).previousGroupIds,
              (QList<std::pair<QString, QUuid>>{{s("a"), target}}));

    // Names from two groups: both lose them, keep their flags, and both owners are noted once.
    manager().assignTracks(names({"p", "q", "p"}), target);
    EXPECT_TRUE(group(s("P")).trackNames.isEmpty());
    EXPECT_TRUE(group(s("Q")).trackNames.isEmpty());
    EXPECT_TRUE(group(s("P")).requiresRealTimeBounce);
    EXPECT_EQ(group(s("T")).trackNames, names({"b", "x", "a", "p", "q"}));
    EXPECT_EQ(std::get<Action::AssignedTracks>(manager().undoStack().last().payload).previousGroupIds,
              (QList<std::pair<QString, QUuid>>{{s("p"), group(s("P")).id}, {s("q"), group(s("Q")).id}}));
    manager().undo();
    EXPECT_EQ(group(s("P")).trackNames, names({"p"}));
    EXPECT_EQ(group(s("Q")).trackNames, names({"q"}));
}

TEST_F(StemGroupManager, CanonicallyEquivalentNamesAreOneTrack)
{
    const QString composed = QStringLiteral("Caf\u00E9 Keys");
    const QString decomposed = QStringLiteral("Cafe\u0301 Keys");
    manager().setImportedTracks({track(decomposed, 1, true)});
    manager().replaceGroups({groupWith(s("Old"), {composed}), groupWith(s("New"), {})});
    manager().assignTracks({decomposed}, group(s("New")).id);
    EXPECT_TRUE(group(s("Old")).trackNames.isEmpty());
    EXPECT_EQ(group(s("New")).trackNames, QStringList{decomposed});
    EXPECT_TRUE(group(s("New")).requiresRealTimeBounce);
    EXPECT_TRUE(manager().unassignedTracks().isEmpty());
    // Case and blanks still count.
    manager().assignTracks({QStringLiteral("caf\u00E9 keys ")}, group(s("Old")).id);
    EXPECT_EQ(group(s("New")).trackNames, QStringList{decomposed});
}

TEST_F(StemGroupManager, NamesPassedFromTheManagersOwnListsAreCopiedFirst)
{
    // An editor hands in names straight from the groups it shows; the edit
    // must not change them under the operation's feet.
    auto reset = [&] {
        manager().replaceGroups({groupWith(s("X"), names({"a", "b"})), groupWith(s("Y"), names({"c"}))});
    };
    auto xy = [&] { return std::pair(group(s("X")).trackNames, group(s("Y")).trackNames); };

    reset();
    manager().unassignTrack(manager().stemGroups()[0].trackNames[0]);
    EXPECT_EQ(xy(), std::pair(names({"b"}), names({"c"})));
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("Unassign \u201Ca\u201D"));

    reset();
    manager().assignTracks(manager().stemGroups()[0].trackNames, group(s("Y")).id);
    EXPECT_EQ(xy(), std::pair(QStringList(), names({"c", "a", "b"})));
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("Assign 2 tracks"));

    reset();
    manager().renameGroup(group(s("X")).id, manager().stemGroups()[0].name);
    EXPECT_EQ(groupNames(), names({"X", "Y"}));
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("Rename \u201CX\u201D to \u201CX\u201D"));

    reset();
    manager().createGroupWithTracks(manager().stemGroups()[1].name, manager().stemGroups()[0].trackNames);
    EXPECT_EQ(groupNames(), names({"X", "Y", "Y"}));
    EXPECT_EQ(manager().stemGroups()[2].trackNames, names({"a", "b"}));
    EXPECT_TRUE(manager().stemGroups()[0].trackNames.isEmpty());
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("Create group \u201CY\u201D"));

    reset();
    manager().createGroup(manager().stemGroups()[0].name);
    manager().addGroup(manager().stemGroups()[1].name);
    EXPECT_EQ(groupNames(), names({"X", "Y", "X", "Y"}));
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("Create group \u201CX\u201D"));
}

TEST_F(StemGroupManager, UnassignTrackDoneUndoneRedone)
{
    manager().setImportedTracks({track(s("a"), 1, true), track(s("b"), 2)});
    manager().replaceGroups({groupWith(s("X"), names({"a", "b", "a"}), true), groupWith(s("Y"), names({"b"}), true)});

    manager().unassignTrack(s("b"));
    EXPECT_EQ(group(s("X")).trackNames, names({"a", "a"}));
    EXPECT_TRUE(group(s("X")).requiresRealTimeBounce);
    EXPECT_TRUE(group(s("Y")).trackNames.isEmpty());
    EXPECT_FALSE(group(s("Y")).requiresRealTimeBounce);
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("Unassign \u201Cb\u201D"));

    // The name returns at the end of the first group that held it.
    manager().undo();
    EXPECT_EQ(group(s("X")).trackNames, names({"a", "a", "b"}));
    manager().redo();
    EXPECT_EQ(group(s("X")).trackNames, names({"a", "a"}));

    manager().unassignTrack(s("a"));
    manager().undo();
    EXPECT_EQ(group(s("X")).trackNames, names({"a"}));
}

TEST_F(StemGroupManager, UnassigningANameNoGroupHoldsRecomputesFlagsAndSaves)
{
    manager().setImportedTracks({track(s("a"), 1)});
    manager().setStemGroups({groupWith(s("X"), names({"a"}), true)});
    removeStore();
    manager().unassignTrack(s("zzz"));
    EXPECT_FALSE(group(s("X")).requiresRealTimeBounce);
    EXPECT_TRUE(storeExists());
    EXPECT_TRUE(manager().undoStack().isEmpty());
}

TEST_F(StemGroupManager, MoveGroupsDoneUndoneRedone)
{
    manager().replaceGroups({groupWith(s("A"), {}), groupWith(s("B"), {}), groupWith(s("C"), {})});

    manager().moveGroups({0}, 1);
    EXPECT_EQ(groupNames(), names({"A", "B", "C"}));
    EXPECT_EQ(manager().undoStack().size(), 1);

    manager().moveGroups({0}, 2);
    EXPECT_EQ(groupNames(), names({"B", "A", "C"}));
    manager().moveGroups({0, 2}, 2);
    EXPECT_EQ(groupNames(), names({"A", "B", "C"}));
    manager().moveGroups({1}, 3);
    EXPECT_EQ(groupNames(), names({"A", "C", "B"}));
    EXPECT_EQ(storedGroupNames(), names({"A", "C", "B"}));
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("Reorder groups"));

    manager().undo();
    EXPECT_EQ(groupNames(), names({"A", "B", "C"}));
    EXPECT_TRUE(numbered());
    manager().redo();
    EXPECT_EQ(groupNames(), names({"A", "C", "B"}));
    EXPECT_TRUE(numbered());
}

TEST_F(StemGroupManager, MoveOutsideTheListDoesNothing)
{
    manager().replaceGroups({groupWith(s("A"), {}), groupWith(s("B"), {})});
    removeStore();
    m_changes = 0;
    manager().moveGroups({2}, 0);
    manager().moveGroups({-1}, 0);
    manager().moveGroups({0}, 3);
    manager().moveGroups({0}, -1);
    EXPECT_EQ(groupNames(), names({"A", "B"}));
    EXPECT_TRUE(manager().undoStack().isEmpty());
    EXPECT_FALSE(storeExists());
    EXPECT_EQ(m_changes, 0);
}

TEST_F(StemGroupManager, AutoGroupDoneUndoneRedone)
{
    qv::StemGroup custom = groupWith(s("Mine"), names({"Kick"}));
    custom.notes = s("keep");
    manager().replaceGroups({custom});
    const qv::StemGroup before = manager().stemGroups()[0];
    manager().setImportedTracks({track(s("Kick"), 3), track(s("Bass"), 1), track(s("Kick"), 2, true),
                                 track(s("Vox"), 0, false, true)});

    EXPECT_EQ(manager().autoGroup(), names({"Kick"}));
    EXPECT_EQ(groupNames(), names({"Bass", "Kick"}));
    EXPECT_EQ(group(s("Kick")).trackNames, names({"Kick"}));
    EXPECT_EQ(group(s("Kick")).order, 1);
    EXPECT_TRUE(group(s("Kick")).requiresRealTimeBounce);
    EXPECT_FALSE(group(s("Bass")).requiresRealTimeBounce);
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("One Stem per Track"));
    const QList<qv::StemGroup> grouped = manager().stemGroups();

    manager().undo();
    EXPECT_EQ(manager().stemGroups(), QList<qv::StemGroup>{before});
    EXPECT_EQ(storedGroupNames(), names({"Mine"}));
    manager().redo();
    EXPECT_EQ(manager().stemGroups(), grouped);
}

TEST_F(StemGroupManager, AutoGroupDuplicatesInScalarOrderAndAllMuted)
{
    manager().setImportedTracks({track(s("b"), 1), track(s("b"), 2), track(s("B"), 3), track(s("B"), 4),
                                 track(QStringLiteral("\U0001F941"), 5), track(QStringLiteral("\U0001F941"), 6),
                                 track(QStringLiteral("\uFF21"), 7), track(QStringLiteral("\uFF21"), 8)});
    EXPECT_EQ(manager().autoGroup(), QStringList({s("B"), s("b"), QStringLiteral("\uFF21"),
                                                  QStringLiteral("\U0001F941")}));

    manager().setImportedTracks({track(s("Kick"), 1, false, true)});
    manager().replaceGroups({groupWith(s("Drums"), names({"Kick"}))});
    EXPECT_TRUE(manager().autoGroup().isEmpty());
    EXPECT_TRUE(manager().stemGroups().isEmpty());
    EXPECT_TRUE(storedGroupNames().isEmpty());
    EXPECT_EQ(manager().undoStack().size(), 2);
}

TEST_F(StemGroupManager, UnassignedTracksByName)
{
    manager().setImportedTracks({track(s("Kick"), 1), track(s("Kick"), 2), track(s("Bass"), 3)});
    manager().setStemGroups({groupWith(s("Drums"), names({"Kick", "Ghost"}))});
    const QList<qv::ImportedTrack> unassigned = manager().unassignedTracks();
    ASSERT_EQ(unassigned.size(), 1);
    EXPECT_EQ(unassigned[0].name, s("Bass"));
}

TEST_F(StemGroupManager, AssigningTracksSavesAndAssigningGroupsDoesNot)
{
    manager().setStemGroups({groupWith(s("Drums"), {})});
    EXPECT_FALSE(storeExists());
    manager().setImportedTracks({track(s("Kick"), 1)});
    EXPECT_EQ(storedGroupNames(), names({"Drums"}));
    EXPECT_EQ(stored().value(QStringLiteral("importedTracks")).toArray().size(), 1);
    EXPECT_EQ(m_changes, 2);
}

TEST_F(StemGroupManager, SignalsAfterSavingAndRecording)
{
    bool sawFinishedState = false;
    QObject::connect(&manager(), &qv::StemGroupManager::changed, [&] {
        sawFinishedState = storedGroupNames() == groupNames() && manager().undoStack().size() == 1;
    });
    manager().createGroup(s("Drums"));
    EXPECT_TRUE(sawFinishedState);
    EXPECT_EQ(m_changes, 1);
}
