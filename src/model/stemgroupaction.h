#pragma once

#include "model/stemgroup.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <utility>
#include <variant>

namespace qv {

// One undoable edit of the stem groups: enough to take it back and make it
// again. Holds copies, never references into the manager's list.
struct StemGroupAction {
    struct CreatedGroup {
        QUuid id;
        QString name;
        QStringList assignedTrackNames;
    };
    struct DeletedGroup {
        StemGroup snapshot;
        qsizetype atIndex = 0;
    };
    struct RenamedGroup {
        QUuid id;
        QString oldName;
        QString newName;
    };
    struct AssignedTracks {
        QStringList trackNames;
        QUuid toGroupId;
        // Track name and the group that held it before, one entry per name
        // that some group held, in the order the names were given.
        QList<std::pair<QString, QUuid>> previousGroupIds;
    };
    struct UnassignedTrack {
        QString trackName;
        QUuid fromGroupId;
    };
    struct MovedGroup {
        QList<QUuid> previousOrder;
        QList<QUuid> newOrder;
    };
    struct AutoGrouped {
        QList<StemGroup> previousGroups;
        QList<StemGroup> newGroups;
    };
    // Every group replaced at once: by an import with suggestions, a loaded
    // template or the launch's fresh start.
    struct ReplacedGroups {
        QList<StemGroup> previousGroups;
        QList<StemGroup> newGroups;
    };

    using Payload = std::variant<CreatedGroup, DeletedGroup, RenamedGroup, AssignedTracks, UnassignedTrack, MovedGroup,
                                 AutoGrouped, ReplacedGroups>;

    Payload payload;

    // The label the undo and redo commands show.
    QString description() const;
};

} // namespace qv
