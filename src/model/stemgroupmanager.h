#pragma once

#include "model/importedtrack.h"
#include "model/stemgroup.h"
#include "model/stemgroupaction.h"
#include "model/stemgroupstore.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace qv {

// Owns the user's stem groups and the tracks of the last import while the
// application runs: carries out every edit, keeps each group's position and
// real-time flag up to date, records the undoable edits and writes the whole
// state to the store after every change. Lives on the GUI thread; not safe for
// use from two threads.
//
// A track name is in at most one group after any operation that puts names
// into a group; lists handed in from outside are taken as they stand.
class StemGroupManager : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype kMaxUndoSteps = 10;

    explicit StemGroupManager(StemGroupStore store = StemGroupStore(), QObject *parent = nullptr);

    const QList<ImportedTrack> &importedTracks() const { return m_importedTracks; }
    const QList<StemGroup> &stemGroups() const { return m_stemGroups; }
    // Oldest first; the last entry is the next to undo (or redo).
    const QList<StemGroupAction> &undoStack() const { return m_undoStack; }
    const QList<StemGroupAction> &redoStack() const { return m_redoStack; }

    // Replaces the tracks and saves; the groups are not touched.
    void setImportedTracks(QList<ImportedTrack> tracks);
    // Replaces the groups as they are: no renumbering, no save, no record.
    void setStemGroups(QList<StemGroup> groups);

    // Names are taken by value: a caller may pass them straight from this
    // manager's own lists, which the operation changes.
    QUuid createGroup(QString name);
    // The names are taken out of every other group first.
    QUuid createGroupWithTracks(QString name, QStringList trackNames);
    // As createGroup, without an undo step.
    QUuid addGroup(QString name);
    // Replaces all groups, renumbers and saves, without an undo step.
    void replaceGroups(QList<StemGroup> groups);
    // As replaceGroups, as one undo step that brings the former groups back
    // exactly, so the steps below it apply to the groups they were made on.
    // A list that differs from the groups there are only in its ids records
    // nothing and leaves the groups as they are.
    void replaceGroupsWithUndo(QList<StemGroup> groups);
    void deleteGroup(const QUuid &id);
    void renameGroup(const QUuid &id, QString name);
    // Moves the names to the end of the target group. An unknown target changes nothing.
    void assignTracks(QStringList trackNames, const QUuid &targetId);
    void unassignTrack(QString trackName);
    // Moves the groups at the source positions, in their order, before the
    // group at the destination (the count means the end). Any position outside
    // the list changes nothing.
    void moveGroups(const QList<qsizetype> &sourcePositions, qsizetype destination);
    // One group per unmuted track name, in Logic's order; returns the names
    // borne by more than one unmuted track.
    QStringList autoGroup();
    QList<ImportedTrack> unassignedTracks() const;

    void recordAction(StemGroupAction action);
    void undo();
    void redo();
    std::optional<QString> undoDescription() const;
    std::optional<QString> redoDescription() const;

    void save();
    // Reads the store once at start-up; groups of one name are merged.
    void load();
    QString storePath() const { return m_store.filePath(); }

signals:
    // Once per operation that changed the lists or the history, after it has
    // saved and recorded, so an observer never sees a half-done edit.
    void changed();

private:
    StemGroup *findGroup(const QUuid &id);
    QUuid appendNewGroup(const QString &name);
    void renumber();
    // A group needs a real-time bounce when an imported track it names does.
    void recomputeFlag(const QUuid &id);
    void recomputeFlag(StemGroup &group) const;
    void takeOutOfAllGroups(const QStringList &trackNames);
    // The whole list as a step recorded it, orders included.
    void restoreGroups(const QList<StemGroup> &groups);
    void pushUndo(StemGroupAction action);

    void revert(const StemGroupAction &action);
    void apply(const StemGroupAction &action);
    // The steps of undo and redo; none records anything.
    void insertGroup(StemGroup group, qsizetype index);
    void removeGroup(const QUuid &id);
    void renameGroupWithoutUndo(const QUuid &id, const QString &name);
    void assignTracksWithoutUndo(const QStringList &trackNames, const QUuid &targetId);
    void unassignTrackWithoutUndo(const QString &trackName);
    void reorderGroups(const QList<QUuid> &order);
    void restoreAssignment(const QStringList &trackNames, const QList<std::pair<QString, QUuid>> &previousGroupIds);

    QList<ImportedTrack> m_importedTracks;
    QList<StemGroup> m_stemGroups;
    QList<StemGroupAction> m_undoStack;
    QList<StemGroupAction> m_redoStack;
    StemGroupStore m_store;
};

} // namespace qv
