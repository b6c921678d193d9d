#pragma once

#include "model/stemgroupmanager.h"
#include "support/appworld.h"

#include <QStringList>

namespace qv::test {

// The name of the project the simulated Logic Pro opens by default.
inline const QString kDemoProject = QStringLiteral("Midnight Drive");

inline QStringList groupNames(const QList<StemGroup> &groups)
{
    QStringList names;
    for (const StemGroup &group : groups) {
        names.append(group.name);
    }
    return names;
}

inline QStringList trackNames(const QList<ImportedTrack> &tracks)
{
    QStringList names;
    for (const ImportedTrack &track : tracks) {
        names.append(track.name);
    }
    return names;
}

// What the stem-group store holds on disk now.
inline StemGroupStore::Contents storedGroups(AppWorld &world)
{
    return StemGroupStore(world.supportFolder()).read().value_or(StemGroupStore::Contents{});
}

// The stored "lastProjectName", or none.
inline std::optional<QString> lastProjectName(AppWorld &world)
{
    const QVariant value = world.defaults.value(QStringLiteral("lastProjectName"));
    return value.isValid() ? std::optional(value.toString()) : std::nullopt;
}

} // namespace qv::test
