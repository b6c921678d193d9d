#include "managerfixture.h"
#include "support/utf8text.h"

#include <functional>

using StemGroupHistory = qv::test::ManagerTest;

TEST_F(StemGroupHistory, KeepsTheLastTenSteps)
{
    for (int i = 0; i < 11; ++i) {
        manager().createGroup(QString::number(i));
    }
    EXPECT_EQ(manager().undoStack().size(), 10);
    for (int i = 0; i < 12; ++i) {
        manager().undo();
    }
    // The first group's step fell off the history.
    EXPECT_EQ(groupNames(), QStringList{s("0")});
    EXPECT_EQ(manager().redoStack().size(), 10);
    EXPECT_FALSE(manager().undoDescription());
    EXPECT_EQ(manager().redoDescription(), QStringLiteral("Create group \u201C1\u201D"));
}

TEST_F(StemGroupHistory, NewStepEmptiesRedo)
{
    manager().createGroup(s("A"));
    manager().createGroup(s("B"));
    manager().undo();
    EXPECT_EQ(manager().redoDescription(), QStringLiteral("Create group \u201CB\u201D"));
    manager().createGroup(s("C"));
    EXPECT_TRUE(manager().redoStack().isEmpty());
    EXPECT_FALSE(manager().redoDescription());
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("Create group \u201CC\u201D"));
}

TEST_F(StemGroupHistory, UndoAndRedoOnEmptyStacksDoNothing)
{
    manager().setStemGroups({groupWith(s("A"), {})});
    m_changes = 0;
    manager().undo();
    manager().redo();
    EXPECT_FALSE(storeExists());
    EXPECT_EQ(groupNames(), QStringList{s("A")});
    EXPECT_EQ(m_changes, 0);

    manager().createGroup(s("B"));
    manager().undo();
    removeStore();
    manager().undo();
    EXPECT_FALSE(storeExists());
    EXPECT_EQ(manager().redoStack().size(), 1);
}

TEST_F(StemGroupHistory, RedoKeepsTheLimitOfTen)
{
    for (int i = 0; i < 10; ++i) {
        manager().createGroup(QString::number(i));
    }
    manager().undo();
    manager().recordAction({qv::StemGroupAction::MovedGroup{}});
    manager().undo();
    manager().redo();
    EXPECT_EQ(manager().undoStack().size(), 10);
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("Reorder groups"));
}

TEST_F(StemGroupHistory, UndoingAReorderKeepsGroupsThatCameInMeanwhile)
{
    manager().replaceGroups({groupWith(s("A"), {}), groupWith(s("B"), {}), groupWith(s("C"), {})});
    manager().moveGroups({2}, 0);
    ASSERT_EQ(groupNames(), QStringList({s("C"), s("A"), s("B")}));

    // An import with suggestions replaces the groups without an undo step.
    QList<qv::StemGroup> groups = manager().stemGroups();
    const qv::StemGroup b = groups.takeLast();
    groups.prepend(groupWith(s("Drums"), {}));
    groups.append(groupWith(s("Keys"), {}));
    groups.append(b);
    groups.append(b); // two groups with one id, as a hand-edited store may hold
    manager().replaceGroups(groups);
    ASSERT_EQ(groupNames(), QStringList({s("Drums"), s("C"), s("A"), s("Keys"), s("B"), s("B")}));

    manager().undo();
    EXPECT_EQ(groupNames(), QStringList({s("A"), s("B"), s("C"), s("Drums"), s("Keys"), s("B")}));
    EXPECT_TRUE(numbered());
    manager().redo();
    EXPECT_EQ(groupNames(), QStringList({s("C"), s("A"), s("B"), s("Drums"), s("Keys"), s("B")}));
}

TEST_F(StemGroupHistory, UndoingAfterAnImportReplacedEverything)
{
    manager().setImportedTracks({track(s("Kick"), 1, true)});
    const QUuid created = manager().createGroupWithTracks(s("Drums"), {s("Kick")});
    manager().unassignTrack(s("Kick"));
    const QUuid kept = manager().createGroup(s("Keep"));
    manager().renameGroup(created, s("Beats"));
    manager().replaceGroups({groupWith(s("Suggested"), {s("Kick")})});
    removeStore();

    // The renamed group is gone: nothing to rename, nothing saved.
    manager().undo();
    EXPECT_FALSE(storeExists());
    EXPECT_EQ(groupNames(), QStringList{s("Suggested")});

    // The created group is gone: nothing removed, still renumbered and saved.
    manager().undo();
    EXPECT_EQ(storedGroupNames(), QStringList{s("Suggested")});
    EXPECT_NE(group(s("Suggested")).id, kept);

    // The group the name came from is gone: the name stays where it is.
    removeStore();
    manager().undo();
    EXPECT_EQ(group(s("Suggested")).trackNames, QStringList{s("Kick")});
    EXPECT_FALSE(storeExists());

    // Undoing the creation brings nothing back; redoing it brings the group
    // back with its id and takes the name from the suggested group.
    manager().undo();
    manager().redo();
    EXPECT_EQ(groupNames(), QStringList({s("Suggested"), s("Drums")}));
    EXPECT_EQ(group(s("Drums")).id, created);
    EXPECT_EQ(group(s("Drums")).trackNames, QStringList{s("Kick")});
    EXPECT_TRUE(group(s("Drums")).requiresRealTimeBounce);
    EXPECT_TRUE(group(s("Suggested")).trackNames.isEmpty());
}

TEST_F(StemGroupHistory, RedoingAnAssignmentToAGroupThatIsGoneChangesNothing)
{
    manager().replaceGroups({groupWith(s("X"), {s("a")}), groupWith(s("Y"), {})});
    manager().assignTracks({s("a")}, group(s("Y")).id);
    manager().undo();
    manager().replaceGroups({groupWith(s("Z"), {s("a")})});
    removeStore();
    manager().redo();
    EXPECT_EQ(group(s("Z")).trackNames, QStringList{s("a")});
    EXPECT_FALSE(storeExists());
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("Assign 1 track"));
}

TEST_F(StemGroupHistory, UndoingAnAssignmentReturnsNamesOnlyToGroupsThatExist)
{
    manager().replaceGroups({groupWith(s("X"), {s("a")}), groupWith(s("W"), {s("b")}), groupWith(s("Y"), {})});
    const QUuid w = group(s("W")).id;
    manager().assignTracks({s("a"), s("b")}, group(s("Y")).id);
    QList<qv::StemGroup> groups = manager().stemGroups();
    groups.removeIf([&](const qv::StemGroup &candidate) { return candidate.id == w; });
    manager().setStemGroups(groups);
    manager().undo();
    EXPECT_EQ(group(s("X")).trackNames, QStringList{s("a")});
    EXPECT_TRUE(group(s("Y")).trackNames.isEmpty());
    EXPECT_FALSE(std::any_of(manager().stemGroups().cbegin(), manager().stemGroups().cend(),
                             [](const qv::StemGroup &group) { return group.trackNames.contains(QStringLiteral("b")); }));
    EXPECT_EQ(groupNames(), QStringList({s("X"), s("Y")}));
}

TEST_F(StemGroupHistory, UndoingADeletionTakesTheNamesBackFromOtherGroups)
{
    manager().replaceGroups({groupWith(s("A"), {s("a"), s("b")}), groupWith(s("B"), {})});
    const QUuid a = group(s("A")).id;
    manager().deleteGroup(a);
    // The names reach another group outside the history, as by a loaded session.
    manager().setStemGroups({groupWith(s("B"), {s("b"), s("x"), s("a")})});
    manager().undo();
    EXPECT_EQ(groupNames(), QStringList({s("A"), s("B")}));
    EXPECT_EQ(group(s("A")).id, a);
    EXPECT_EQ(group(s("A")).trackNames, QStringList({s("a"), s("b")}));
    EXPECT_EQ(group(s("B")).trackNames, QStringList{s("x")});
    EXPECT_EQ(storedGroupNames(), QStringList({s("A"), s("B")}));
}

TEST_F(StemGroupHistory, ReplacingTheGroupsIsOneStepThatGivesThemBackExactly)
{
    manager().setImportedTracks({track(s("Kick"), 1, true), track(s("Bass"), 2)});
    qv::StemGroup drums = groupWith(s("Drums"), {s("Kick")}, true);
    drums.notes = s("tight");
    drums.fileNameTemplate = s("{Stem}");
    manager().replaceGroups({drums, groupWith(s("Low"), {s("Bass")})});
    manager().assignTracks({s("Kick")}, group(s("Low")).id);
    const QList<qv::StemGroup> arranged = manager().stemGroups();
    manager().createGroup(s("Undone"));
    manager().undo();

    QList<qv::StemGroup> incoming{groupWith(s("Drums"), {s("Kick")}, true), groupWith(s("Bass"), {s("Bass")})};
    incoming[0].order = 5;
    manager().replaceGroupsWithUndo(incoming);
    const QList<qv::StemGroup> replaced = manager().stemGroups();
    EXPECT_EQ(groupNames(), QStringList({s("Drums"), s("Bass")}));
    EXPECT_TRUE(numbered());
    EXPECT_EQ(manager().undoDescription(), QStringLiteral("Replace Groups"));
    EXPECT_TRUE(manager().redoStack().isEmpty());

    manager().undo();
    EXPECT_EQ(manager().stemGroups(), arranged);
    EXPECT_EQ(qv::StemGroupStore(m_folder.path()).read().value_or(qv::StemGroupStore::Contents{}).stemGroups, arranged);
    manager().redo();
    EXPECT_EQ(manager().stemGroups(), replaced);
    manager().undo();

    // The step below applies to the groups it was made on.
    manager().undo();
    EXPECT_EQ(group(s("Drums")).trackNames, QStringList{s("Kick")});
    EXPECT_EQ(group(s("Low")).trackNames, QStringList{s("Bass")});
    EXPECT_EQ(groupNames(), QStringList({s("Drums"), s("Low")}));
}

TEST_F(StemGroupHistory, ReplacingTheGroupsByOnesThatDifferOnlyInTheirIdsRecordsNothing)
{
    const struct {
        const char *name;
        std::function<void(QList<qv::StemGroup> &)> change;
        bool recorded;
    } cases[] = {
        {"new ids alone", [](QList<qv::StemGroup> &) {}, false},
        {"new ids and other numbers", [](QList<qv::StemGroup> &groups) { groups[0].order = 7; }, false},
        {"a track moved",
         [](QList<qv::StemGroup> &groups) { groups[0].trackNames.append(groups[1].trackNames.takeFirst()); }, true},
        {"places swapped", [](QList<qv::StemGroup> &groups) { groups.swapItemsAt(0, 1); }, true},
        {"a group fewer", [](QList<qv::StemGroup> &groups) { groups.removeLast(); }, true},
        {"a note added", [](QList<qv::StemGroup> &groups) { groups[1].notes = s("live"); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetManager();
        manager().replaceGroups({groupWith(s("Drums"), {s("Kick")}), groupWith(s("Bass"), {s("Bass DI")})});
        manager().createGroup(s("Undone"));
        manager().undo();
        const QList<qv::StemGroup> before = manager().stemGroups();
        // As an import makes them: the same groups, each with a new id.
        QList<qv::StemGroup> incoming;
        for (const qv::StemGroup &group : before) {
            incoming.append(groupWith(group.name, group.trackNames));
        }
        c.change(incoming);

        manager().replaceGroupsWithUndo(incoming);

        EXPECT_EQ(manager().undoStack().isEmpty(), !c.recorded);
        EXPECT_EQ(manager().redoStack().isEmpty(), c.recorded) << "redo stays when nothing is recorded";
        EXPECT_TRUE(numbered());
        if (c.recorded) {
            EXPECT_EQ(manager().stemGroups()[0].id, incoming[0].id);
        } else {
            EXPECT_EQ(manager().stemGroups(), before) << "the ids the history names stay";
        }
    }
}

TEST_F(StemGroupHistory, ReplacingTheGroupsByEqualOnesRecordsNothing)
{
    manager().createGroup(s("A"));
    manager().createGroup(s("B"));
    manager().undo();
    QList<qv::StemGroup> same = manager().stemGroups();
    same[0].order = 3;
    m_changes = 0;
    manager().replaceGroupsWithUndo(same);
    EXPECT_EQ(manager().undoStack().size(), 1);
    EXPECT_EQ(manager().redoDescription(), QStringLiteral("Create group \u201CB\u201D")) << "redo stays";
    EXPECT_EQ(manager().stemGroups()[0].order, 0);
    EXPECT_EQ(m_changes, 1);

    manager().replaceGroupsWithUndo({});
    manager().replaceGroupsWithUndo({});
    EXPECT_EQ(manager().undoStack().size(), 2) << "emptied once";
}
