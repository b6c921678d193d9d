#include "managerfixture.h"

#include "model/keywordgrouping.h"
#include "model/namematch.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

// Random runs of what the editor, the imports, the templates and the launch
// do to the groups, undone and redone at random, checked against a shadow of
// the history: the groups just before and just after each step it holds. A
// replacement that changes nothing but the groups' ids is no step.
namespace {

using qv::ImportedTrack;
using qv::StemGroup;

// Names the keyword grouping sorts into several groups, some into none; the
// first few need a real-time bounce.
const QStringList kTrackNames{
    QStringLiteral("Kick"),    QStringLiteral("Snare"),        QStringLiteral("Synth Bass"),
    QStringLiteral("Lead Vox"), QStringLiteral("BGV"),         QStringLiteral("Piano"),
    QStringLiteral("Strings"), QStringLiteral("Rhythm Gtr L"), QStringLiteral("FX Riser"),
    QStringLiteral("Rain"),    QStringLiteral("Room Mics"),    QStringLiteral("Cafe\u0301 Talk"),
};

struct ShadowStep {
    QString label;
    QList<StemGroup> before;
    QList<StemGroup> after;
    // Whole lists come back as recorded; an edit's step gives back which
    // tracks each group holds, at the end of its list and with its flag as is.
    bool wholeList = false;
};

// What an undo of an edit gives back: the groups with their ids, names and
// places, each holding the same tracks.
struct Arrangement {
    QUuid id;
    QString name;
    qint64 order;
    QSet<QString> tracks;

    friend bool operator==(const Arrangement &, const Arrangement &) = default;
};

QList<Arrangement> arrangementOf(const QList<StemGroup> &groups)
{
    QList<Arrangement> result;
    for (const StemGroup &group : groups) {
        QSet<QString> tracks;
        for (const QString &name : group.trackNames) {
            tracks.insert(qv::nameKey(name));
        }
        result.append({group.id, group.name, group.order, tracks});
    }
    return result;
}

QList<StemGroup> withoutIds(QList<StemGroup> groups)
{
    for (StemGroup &group : groups) {
        group.id = QUuid();
    }
    return groups;
}

QList<StemGroup> withNewIds(QList<StemGroup> groups)
{
    for (StemGroup &group : groups) {
        group.id = QUuid::createUuid();
    }
    return groups;
}

std::string described(const QList<StemGroup> &groups)
{
    std::ostringstream out;
    for (const StemGroup &group : groups) {
        qv::PrintTo(group, &out);
        out << '\n';
    }
    return out.str();
}

class StemGroupHistoryProperty : public qv::test::ManagerTest {
protected:
    void run(unsigned seed, int operations)
    {
        m_random.seed(seed);
        start();
        const QList<StemGroup> start = manager().stemGroups();
        for (int i = 0; i < operations && !HasFailure(); ++i) {
            step();
            checkInvariants();
        }
        // All the way back: the groups before the oldest step kept.
        while (!m_undos.isEmpty() && !HasFailure()) {
            undo();
            checkInvariants();
        }
        if (!m_lostOldest) {
            expectSame(manager().stemGroups(), start, false, "back at the start");
        }
        EXPECT_TRUE(manager().undoStack().isEmpty());
    }

private:
    int pick(qsizetype count) { return std::uniform_int_distribution<int>(0, int(count) - 1)(m_random); }
    bool chance(int percent) { return pick(100) < percent; }

    QString anyTrackName() { return kTrackNames[pick(kTrackNames.size())]; }

    // Some of the names, each track's flag its own; a name may come twice.
    QList<ImportedTrack> someTracks()
    {
        QList<ImportedTrack> tracks;
        for (qsizetype i = 0; i < kTrackNames.size(); ++i) {
            if (chance(70)) {
                tracks.append(track(kTrackNames[i], tracks.size() + 1, i < 3, chance(15)));
            }
        }
        if (!tracks.isEmpty() && chance(30)) {
            ImportedTrack twin = tracks[pick(tracks.size())];
            twin.id = QUuid::createUuid();
            twin.logicIndex = tracks.size() + 1;
            tracks.append(twin);
        }
        return tracks;
    }

    // Groups as a template or a store holds them: any names, any numbers,
    // no track in two groups.
    QList<StemGroup> someGroups()
    {
        QList<StemGroup> groups;
        const int count = pick(5);
        for (int i = 0; i < count; ++i) {
            StemGroup group = StemGroup::withName(QStringLiteral("T%1").arg(pick(4)), pick(9));
            group.requiresRealTimeBounce = chance(30);
            if (chance(20)) {
                group.notes = QStringLiteral("note");
            }
            groups.append(group);
        }
        if (!groups.isEmpty()) {
            for (const QString &name : kTrackNames) {
                if (chance(50)) {
                    groups[pick(groups.size())].trackNames.append(name);
                }
            }
        }
        return groups;
    }

    // Groups and tracks as a launch finds them; no store, so that thousands
    // of steps need no disk.
    void start()
    {
        m_manager = std::make_unique<qv::StemGroupManager>(qv::StemGroupStore(QString()));
        manager().replaceGroups(someGroups());
        manager().setImportedTracks(someTracks());
        m_undos.clear();
        m_redos.clear();
        m_lostOldest = false;
    }

    // One operation, as a user, an import, a template or a launch makes it.
    void step()
    {
        QList<StemGroup> groups = manager().stemGroups();
        const QList<StemGroup> before = groups;
        const auto anyGroupId = [&] { return groups[pick(groups.size())].id; };
        switch (pick(14)) {
        case 0:
            manager().createGroup(QStringLiteral("Stem Group"));
            recorded(before, false);
            break;
        case 1: {
            // The editor makes a group only of unmuted tracks no group holds.
            QStringList names;
            for (const ImportedTrack &free : manager().unassignedTracks()) {
                if (!free.isMuted && !qv::containsName(names, free.name) && chance(50)) {
                    names.append(free.name);
                }
            }
            if (!names.isEmpty()) {
                manager().createGroupWithTracks(names.first(), names);
                recorded(before, false);
            }
            break;
        }
        case 2:
            if (!groups.isEmpty()) {
                manager().deleteGroup(anyGroupId());
                recorded(before, false);
            }
            break;
        case 3:
            if (!groups.isEmpty()) {
                manager().renameGroup(anyGroupId(), QStringLiteral("R%1").arg(pick(3)));
                recorded(before, false);
            }
            break;
        case 4:
        case 5:
            if (!groups.isEmpty()) {
                QStringList names;
                for (int i = pick(3); i >= 0; --i) {
                    names.append(anyTrackName());
                }
                manager().assignTracks(names, anyGroupId());
                recorded(before, false);
            }
            break;
        case 6: {
            const QString name = anyTrackName();
            const bool held = std::any_of(groups.cbegin(), groups.cend(),
                                          [&](const StemGroup &group) { return qv::containsName(group.trackNames, name); });
            manager().unassignTrack(name);
            if (held) {
                recorded(before, false);
            }
            break;
        }
        case 7:
            if (!groups.isEmpty()) {
                QList<qsizetype> sources;
                for (qsizetype i = 0; i < groups.size(); ++i) {
                    if (chance(40)) {
                        sources.append(i);
                    }
                }
                manager().moveGroups(sources, pick(groups.size() + 1));
                recorded(before, false);
            }
            break;
        case 8:
            manager().autoGroup();
            recorded(before, true);
            break;
        case 9:
            importWithSuggestions();
            break;
        case 10:
            // A template, the launch that starts the groups afresh, or the
            // groups there are as a template saved from them brings them back.
            replaced(chance(25) ? QList<StemGroup>{} : chance(25) ? withNewIds(before) : someGroups());
            break;
        case 11:
            manager().setImportedTracks(someTracks());
            break;
        case 12:
            undo();
            break;
        default:
            redo();
            break;
        }
    }

    // Refresh clicked again reads the same tracks.
    void importWithSuggestions()
    {
        const QList<ImportedTrack> tracks = chance(30) ? manager().importedTracks() : someTracks();
        manager().setImportedTracks(tracks);
        if (!tracks.isEmpty()) {
            replaced(qv::suggestGroups(tracks));
        }
    }

    void replaced(QList<StemGroup> groups)
    {
        const QList<StemGroup> before = manager().stemGroups();
        for (qsizetype i = 0; i < groups.size(); ++i) {
            groups[i].order = i;
        }
        // Groups that differ only in their ids are no change: the current ones stay.
        const bool changes = withoutIds(groups) != withoutIds(before);
        manager().replaceGroupsWithUndo(groups);
        EXPECT_EQ(manager().stemGroups(), changes ? groups : before);
        if (changes) {
            EXPECT_EQ(manager().undoDescription(), QStringLiteral("Replace Groups"));
            recorded(before, true);
        }
    }

    void recorded(const QList<StemGroup> &before, bool wholeList)
    {
        ASSERT_FALSE(manager().undoStack().isEmpty());
        m_undos.append({manager().undoStack().last().description(), before, manager().stemGroups(), wholeList});
        keepTen();
        m_redos.clear();
    }

    void keepTen()
    {
        if (m_undos.size() > qv::StemGroupManager::kMaxUndoSteps) {
            m_undos.removeFirst();
            m_lostOldest = true;
        }
    }

    void undo()
    {
        const QList<StemGroup> before = manager().stemGroups();
        manager().undo();
        if (m_undos.isEmpty()) {
            EXPECT_EQ(manager().stemGroups(), before) << "nothing to undo";
            return;
        }
        const ShadowStep taken = m_undos.takeLast();
        expectSame(manager().stemGroups(), taken.before, taken.wholeList, "undo of " + taken.label);
        m_redos.append(taken);
    }

    void redo()
    {
        const QList<StemGroup> before = manager().stemGroups();
        manager().redo();
        if (m_redos.isEmpty()) {
            EXPECT_EQ(manager().stemGroups(), before) << "nothing to redo";
            return;
        }
        const ShadowStep made = m_redos.takeLast();
        expectSame(manager().stemGroups(), made.after, made.wholeList, "redo of " + made.label);
        m_undos.append(made);
        keepTen();
    }

    void expectSame(const QList<StemGroup> &actual, const QList<StemGroup> &expected, bool wholeList,
                    const QString &what)
    {
        if (wholeList) {
            EXPECT_EQ(actual, expected) << what.toStdString();
        } else {
            EXPECT_TRUE(arrangementOf(actual) == arrangementOf(expected))
                << what.toStdString() << "\nactual:\n" << described(actual) << "expected:\n" << described(expected);
        }
    }

    void checkInvariants()
    {
        const QList<StemGroup> &groups = manager().stemGroups();
        QHash<QString, QUuid> owners;
        for (const StemGroup &group : groups) {
            for (const QString &name : group.trackNames) {
                const QString key = qv::nameKey(name);
                EXPECT_TRUE(!owners.contains(key) || owners.value(key) == group.id)
                    << name.toStdString() << " is in two groups\n" << described(groups);
                owners.insert(key, group.id);
            }
        }
        EXPECT_TRUE(numbered()) << described(groups);
        ASSERT_EQ(manager().undoStack().size(), m_undos.size());
        ASSERT_EQ(manager().redoStack().size(), m_redos.size());
        if (!m_undos.isEmpty()) {
            EXPECT_EQ(manager().undoDescription(), m_undos.last().label);
        }
    }

    std::mt19937 m_random;
    QList<ShadowStep> m_undos;
    QList<ShadowStep> m_redos;
    bool m_lostOldest = false;
};

TEST_F(StemGroupHistoryProperty, EveryUndoGivesBackTheGroupsItsStepWasMadeOn)
{
    // Short runs undo back to the start; long ones run past the ten steps kept.
    for (unsigned seed = 1; seed <= 300 && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        run(seed, seed % 3 == 0 ? 60 : 12);
    }
}

} // namespace
