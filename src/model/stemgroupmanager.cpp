#include "model/stemgroupmanager.h"

#include "model/namematch.h"
#include "model/overloaded.h"
#include "platform/threadaffinity.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace qv {

namespace {

QSet<QString> trackKeys(const StemGroup &group)
{
    QSet<QString> keys;
    for (const QString &track : group.trackNames) {
        keys.insert(nameKey(track));
    }
    return keys;
}

// A stored group merges into a group of its name that holds every one of its
// track names, so that merging never unassigns a track: the largest such group
// (the earliest among equals) is kept, in the place of the first group merged
// into it. Groups of one name that each hold a track the other lacks all stay.
QList<StemGroup> mergeSameNamedGroups(const QList<StemGroup> &groups)
{
    QList<QString> names;
    QList<QSet<QString>> tracks;
    for (const StemGroup &group : groups) {
        names.append(nameKey(group.name));
        tracks.append(trackKeys(group));
    }
    // The largest superset is never merged into another group itself.
    const auto keptFor = [&](qsizetype index) {
        qsizetype kept = index;
        for (qsizetype other = 0; other < groups.size(); ++other) {
            const bool larger = tracks[other].size() > tracks[kept].size()
                || (tracks[other].size() == tracks[kept].size() && other < kept);
            if (names[other] == names[index] && larger && tracks[other].contains(tracks[index])) {
                kept = other;
            }
        }
        return kept;
    };
    QList<StemGroup> merged;
    QSet<qsizetype> placed;
    for (qsizetype index = 0; index < groups.size(); ++index) {
        const qsizetype kept = keptFor(index);
        if (!placed.contains(kept)) {
            placed.insert(kept);
            merged.append(groups[kept]);
        }
    }
    return merged;
}

// Orders by Unicode scalar values, which differs from UTF-16 order for
// characters beyond the basic plane.
bool scalarLess(const QString &a, const QString &b)
{
    const QList<uint> left = a.toUcs4();
    const QList<uint> right = b.toUcs4();
    return std::lexicographical_compare(left.cbegin(), left.cend(), right.cbegin(), right.cend());
}

// The groups as the user sees them: an import or a template gives the same
// groups new ids.
QList<StemGroup> withoutIds(QList<StemGroup> groups)
{
    for (StemGroup &group : groups) {
        group.id = QUuid();
    }
    return groups;
}

QList<QUuid> idsOf(const QList<StemGroup> &groups)
{
    QList<QUuid> ids;
    for (const StemGroup &group : groups) {
        ids.append(group.id);
    }
    return ids;
}

} // namespace

StemGroupManager::StemGroupManager(StemGroupStore store, QObject *parent)
    : QObject(parent)
    , m_store(std::move(store))
{
}

void StemGroupManager::setImportedTracks(QList<ImportedTrack> tracks)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    m_importedTracks = std::move(tracks);
    save();
    emit changed();
}

void StemGroupManager::setStemGroups(QList<StemGroup> groups)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    m_stemGroups = std::move(groups);
    emit changed();
}

QUuid StemGroupManager::createGroup(QString name)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    const QUuid id = appendNewGroup(name);
    save();
    pushUndo({StemGroupAction::CreatedGroup{id, name, {}}});
    emit changed();
    return id;
}

QUuid StemGroupManager::createGroupWithTracks(QString name, QStringList trackNames)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    const QUuid id = appendNewGroup(name);
    takeOutOfAllGroups(trackNames);
    m_stemGroups.last().trackNames = trackNames;
    recomputeFlag(id);
    save();
    pushUndo({StemGroupAction::CreatedGroup{id, name, trackNames}});
    emit changed();
    return id;
}

QUuid StemGroupManager::addGroup(QString name)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    const QUuid id = appendNewGroup(name);
    save();
    emit changed();
    return id;
}

void StemGroupManager::replaceGroups(QList<StemGroup> groups)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    m_stemGroups = std::move(groups);
    renumber();
    save();
    emit changed();
}

void StemGroupManager::replaceGroupsWithUndo(QList<StemGroup> groups)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    QList<StemGroup> previousGroups = std::exchange(m_stemGroups, std::move(groups));
    renumber();
    // New ids alone (Refresh clicked twice) are no change: the groups keep
    // the ids the steps below name.
    if (withoutIds(m_stemGroups) == withoutIds(previousGroups)) {
        m_stemGroups = previousGroups;
    }
    save();
    if (m_stemGroups != previousGroups) {
        pushUndo({StemGroupAction::ReplacedGroups{std::move(previousGroups), m_stemGroups}});
    }
    emit changed();
}

void StemGroupManager::deleteGroup(const QUuid &id)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    const auto it = std::find_if(m_stemGroups.cbegin(), m_stemGroups.cend(),
                                 [&](const StemGroup &group) { return group.id == id; });
    if (it == m_stemGroups.cend()) {
        return;
    }
    const qsizetype index = std::distance(m_stemGroups.cbegin(), it);
    StemGroup snapshot = m_stemGroups.takeAt(index);
    renumber();
    save();
    pushUndo({StemGroupAction::DeletedGroup{std::move(snapshot), index}});
    emit changed();
}

void StemGroupManager::renameGroup(const QUuid &id, QString name)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    StemGroup *group = findGroup(id);
    if (!group) {
        return;
    }
    const QString oldName = std::exchange(group->name, name);
    save();
    pushUndo({StemGroupAction::RenamedGroup{id, oldName, name}});
    emit changed();
}

void StemGroupManager::assignTracks(QStringList trackNames, const QUuid &targetId)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    // Checked first: taking the names out of their groups with nowhere to put
    // them would lose them without an undo step.
    if (!findGroup(targetId)) {
        return;
    }
    QList<std::pair<QString, QUuid>> previousGroupIds;
    for (const QString &name : trackNames) {
        const bool noted = std::any_of(previousGroupIds.cbegin(), previousGroupIds.cend(),
                                       [&](const auto &entry) { return sameName(entry.first, name); });
        const auto owner = std::find_if(m_stemGroups.cbegin(), m_stemGroups.cend(),
                                        [&](const StemGroup &group) { return containsName(group.trackNames, name); });
        if (!noted && owner != m_stemGroups.cend()) {
            previousGroupIds.append({name, owner->id});
        }
    }
    assignTracksWithoutUndo(trackNames, targetId);
    pushUndo({StemGroupAction::AssignedTracks{trackNames, targetId, previousGroupIds}});
    emit changed();
}

void StemGroupManager::unassignTrack(QString trackName)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    const auto owner = std::find_if(m_stemGroups.cbegin(), m_stemGroups.cend(),
                                    [&](const StemGroup &group) { return containsName(group.trackNames, trackName); });
    const std::optional<QUuid> ownerId = owner == m_stemGroups.cend() ? std::nullopt : std::optional(owner->id);
    for (StemGroup &group : m_stemGroups) {
        group.trackNames.removeIf([&](const QString &name) { return sameName(name, trackName); });
        recomputeFlag(group);
    }
    save();
    if (ownerId) {
        pushUndo({StemGroupAction::UnassignedTrack{trackName, *ownerId}});
    }
    emit changed();
}

void StemGroupManager::moveGroups(const QList<qsizetype> &sourcePositions, qsizetype destination)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    const qsizetype count = m_stemGroups.size();
    const bool outside = destination < 0 || destination > count
        || std::any_of(sourcePositions.cbegin(), sourcePositions.cend(),
                       [&](qsizetype position) { return position < 0 || position >= count; });
    if (outside) {
        return;
    }
    const QList<QUuid> previousOrder = idsOf(m_stemGroups);
    QList<StemGroup> moved;
    QList<StemGroup> staying;
    qsizetype insertAt = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (sourcePositions.contains(i)) {
            moved.append(m_stemGroups[i]);
        } else {
            staying.append(m_stemGroups[i]);
            insertAt += i < destination ? 1 : 0;
        }
    }
    for (qsizetype i = 0; i < moved.size(); ++i) {
        staying.insert(insertAt + i, moved[i]);
    }
    m_stemGroups = std::move(staying);
    renumber();
    save();
    pushUndo({StemGroupAction::MovedGroup{previousOrder, idsOf(m_stemGroups)}});
    emit changed();
}

QStringList StemGroupManager::autoGroup()
{
    const QList<StemGroup> previousGroups = m_stemGroups;
    QList<ImportedTrack> unmuted;
    std::copy_if(m_importedTracks.cbegin(), m_importedTracks.cend(), std::back_inserter(unmuted),
                 [](const ImportedTrack &track) { return !track.isMuted; });

    QHash<QString, qsizetype> counts;
    QStringList duplicates;
    for (const ImportedTrack &track : unmuted) {
        if (++counts[nameKey(track.name)] == 2) {
            duplicates.append(track.name);
        }
    }
    std::sort(duplicates.begin(), duplicates.end(), scalarLess);

    std::stable_sort(unmuted.begin(), unmuted.end(),
                     [](const ImportedTrack &a, const ImportedTrack &b) { return a.logicIndex < b.logicIndex; });
    QList<StemGroup> groups;
    for (const ImportedTrack &track : unmuted) {
        const auto existing = std::find_if(groups.begin(), groups.end(),
                                           [&](const StemGroup &group) { return sameName(group.name, track.name); });
        if (existing != groups.end()) {
            existing->requiresRealTimeBounce = existing->requiresRealTimeBounce || track.requiresRealTimeBounce;
            continue;
        }
        StemGroup group = StemGroup::withName(track.name, groups.size());
        group.trackNames = QStringList{track.name};
        group.requiresRealTimeBounce = track.requiresRealTimeBounce;
        groups.append(std::move(group));
    }
    m_stemGroups = groups;
    save();
    pushUndo({StemGroupAction::AutoGrouped{previousGroups, groups}});
    emit changed();
    return duplicates;
}

QList<ImportedTrack> StemGroupManager::unassignedTracks() const
{
    QSet<QString> assigned;
    for (const StemGroup &group : m_stemGroups) {
        for (const QString &name : group.trackNames) {
            assigned.insert(nameKey(name));
        }
    }
    QList<ImportedTrack> result;
    std::copy_if(m_importedTracks.cbegin(), m_importedTracks.cend(), std::back_inserter(result),
                 [&](const ImportedTrack &track) { return !assigned.contains(nameKey(track.name)); });
    return result;
}

void StemGroupManager::recordAction(StemGroupAction action)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    pushUndo(std::move(action));
    emit changed();
}

void StemGroupManager::undo()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    if (m_undoStack.isEmpty()) {
        return;
    }
    StemGroupAction action = m_undoStack.takeLast();
    revert(action);
    m_redoStack.append(std::move(action));
    emit changed();
}

void StemGroupManager::redo()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    if (m_redoStack.isEmpty()) {
        return;
    }
    StemGroupAction action = m_redoStack.takeLast();
    apply(action);
    m_undoStack.append(std::move(action));
    if (m_undoStack.size() > kMaxUndoSteps) {
        m_undoStack.removeFirst();
    }
    emit changed();
}

std::optional<QString> StemGroupManager::undoDescription() const
{
    return m_undoStack.isEmpty() ? std::nullopt : std::optional(m_undoStack.last().description());
}

std::optional<QString> StemGroupManager::redoDescription() const
{
    return m_redoStack.isEmpty() ? std::nullopt : std::optional(m_redoStack.last().description());
}

void StemGroupManager::save()
{
    m_store.write({m_stemGroups, m_importedTracks});
}

void StemGroupManager::load()
{
    std::optional<StemGroupStore::Contents> stored = m_store.read();
    if (!stored) {
        return;
    }
    m_stemGroups = mergeSameNamedGroups(stored->stemGroups);
    renumber();
    m_importedTracks = std::move(stored->importedTracks);
    save();
    emit changed();
}

StemGroup *StemGroupManager::findGroup(const QUuid &id)
{
    const auto it =
        std::find_if(m_stemGroups.begin(), m_stemGroups.end(), [&](const StemGroup &group) { return group.id == id; });
    return it == m_stemGroups.end() ? nullptr : &*it;
}

QUuid StemGroupManager::appendNewGroup(const QString &name)
{
    m_stemGroups.append(StemGroup::withName(name, m_stemGroups.size()));
    renumber();
    return m_stemGroups.last().id;
}

void StemGroupManager::renumber()
{
    for (qsizetype i = 0; i < m_stemGroups.size(); ++i) {
        m_stemGroups[i].order = i;
    }
}

void StemGroupManager::recomputeFlag(const QUuid &id)
{
    if (StemGroup *group = findGroup(id)) {
        recomputeFlag(*group);
    }
}

void StemGroupManager::recomputeFlag(StemGroup &group) const
{
    group.requiresRealTimeBounce =
        std::any_of(m_importedTracks.cbegin(), m_importedTracks.cend(), [&](const ImportedTrack &track) {
            return track.requiresRealTimeBounce && containsName(group.trackNames, track.name);
        });
}

void StemGroupManager::takeOutOfAllGroups(const QStringList &trackNames)
{
    for (StemGroup &group : m_stemGroups) {
        group.trackNames.removeIf([&](const QString &name) { return containsName(trackNames, name); });
    }
}

void StemGroupManager::restoreGroups(const QList<StemGroup> &groups)
{
    m_stemGroups = groups;
    save();
}

void StemGroupManager::pushUndo(StemGroupAction action)
{
    m_undoStack.append(std::move(action));
    if (m_undoStack.size() > kMaxUndoSteps) {
        m_undoStack.removeFirst();
    }
    m_redoStack.clear();
}

void StemGroupManager::revert(const StemGroupAction &action)
{
    std::visit(Overloaded{
                   [&](const StemGroupAction::CreatedGroup &step) { removeGroup(step.id); },
                   [&](const StemGroupAction::DeletedGroup &step) {
                       StemGroup emptied = step.snapshot;
                       emptied.trackNames.clear();
                       insertGroup(std::move(emptied), step.atIndex);
                       if (!step.snapshot.trackNames.isEmpty()) {
                           assignTracksWithoutUndo(step.snapshot.trackNames, step.snapshot.id);
                       }
                   },
                   [&](const StemGroupAction::RenamedGroup &step) { renameGroupWithoutUndo(step.id, step.oldName); },
                   [&](const StemGroupAction::AssignedTracks &step) {
                       restoreAssignment(step.trackNames, step.previousGroupIds);
                   },
                   [&](const StemGroupAction::UnassignedTrack &step) {
                       assignTracksWithoutUndo({step.trackName}, step.fromGroupId);
                   },
                   [&](const StemGroupAction::MovedGroup &step) { reorderGroups(step.previousOrder); },
                   [&](const StemGroupAction::AutoGrouped &step) { restoreGroups(step.previousGroups); },
                   [&](const StemGroupAction::ReplacedGroups &step) { restoreGroups(step.previousGroups); },
               },
               action.payload);
}

void StemGroupManager::apply(const StemGroupAction &action)
{
    std::visit(Overloaded{
                   [&](const StemGroupAction::CreatedGroup &step) {
                       StemGroup group = StemGroup::withName(step.name, 0);
                       group.id = step.id;
                       insertGroup(std::move(group), m_stemGroups.size());
                       if (!step.assignedTrackNames.isEmpty()) {
                           assignTracksWithoutUndo(step.assignedTrackNames, step.id);
                       }
                   },
                   [&](const StemGroupAction::DeletedGroup &step) { removeGroup(step.snapshot.id); },
                   [&](const StemGroupAction::RenamedGroup &step) { renameGroupWithoutUndo(step.id, step.newName); },
                   [&](const StemGroupAction::AssignedTracks &step) {
                       assignTracksWithoutUndo(step.trackNames, step.toGroupId);
                   },
                   [&](const StemGroupAction::UnassignedTrack &step) { unassignTrackWithoutUndo(step.trackName); },
                   [&](const StemGroupAction::MovedGroup &step) { reorderGroups(step.newOrder); },
                   [&](const StemGroupAction::AutoGrouped &step) { restoreGroups(step.newGroups); },
                   [&](const StemGroupAction::ReplacedGroups &step) { restoreGroups(step.newGroups); },
               },
               action.payload);
}

void StemGroupManager::insertGroup(StemGroup group, qsizetype index)
{
    m_stemGroups.insert(std::clamp<qsizetype>(index, 0, m_stemGroups.size()), std::move(group));
    renumber();
    save();
}

void StemGroupManager::removeGroup(const QUuid &id)
{
    m_stemGroups.removeIf([&](const StemGroup &group) { return group.id == id; });
    renumber();
    save();
}

void StemGroupManager::renameGroupWithoutUndo(const QUuid &id, const QString &name)
{
    StemGroup *group = findGroup(id);
    if (!group) {
        return;
    }
    group->name = name;
    save();
}

void StemGroupManager::assignTracksWithoutUndo(const QStringList &trackNames, const QUuid &targetId)
{
    if (!findGroup(targetId)) {
        return;
    }
    takeOutOfAllGroups(trackNames);
    StemGroup *target = findGroup(targetId);
    for (const QString &name : trackNames) {
        if (!containsName(target->trackNames, name)) {
            target->trackNames.append(name);
        }
    }
    recomputeFlag(targetId);
    save();
}

void StemGroupManager::unassignTrackWithoutUndo(const QString &trackName)
{
    for (StemGroup &group : m_stemGroups) {
        if (containsName(group.trackNames, trackName)) {
            group.trackNames.removeIf([&](const QString &name) { return sameName(name, trackName); });
            recomputeFlag(group);
        }
    }
    save();
}

void StemGroupManager::reorderGroups(const QList<QUuid> &order)
{
    // Groups the recorded order does not name (they came in without an undo
    // step) are kept after the named ones, and no group is taken twice.
    QList<StemGroup> remaining = m_stemGroups;
    QList<StemGroup> reordered;
    for (const QUuid &id : order) {
        const auto it = std::find_if(remaining.begin(), remaining.end(),
                                     [&](const StemGroup &group) { return group.id == id; });
        if (it != remaining.end()) {
            reordered.append(*it);
            remaining.erase(it);
        }
    }
    m_stemGroups = reordered + remaining;
    renumber();
    save();
}

void StemGroupManager::restoreAssignment(const QStringList &trackNames,
                                         const QList<std::pair<QString, QUuid>> &previousGroupIds)
{
    takeOutOfAllGroups(trackNames);
    QSet<QUuid> restored;
    for (const auto &[name, groupId] : previousGroupIds) {
        StemGroup *group = findGroup(groupId);
        if (!group) {
            continue;
        }
        group->trackNames.append(name);
        restored.insert(groupId);
    }
    for (const QUuid &groupId : restored) {
        recomputeFlag(groupId);
    }
    save();
}

} // namespace qv
