#include "model/stemgroupaction.h"

#include "model/overloaded.h"

namespace qv {

namespace {

QString quoted(const QString &name)
{
    return QStringLiteral("\u201C") + name + QStringLiteral("\u201D");
}

} // namespace

QString StemGroupAction::description() const
{
    return std::visit(
        Overloaded{
            [](const CreatedGroup &step) { return QStringLiteral("Create group ") + quoted(step.name); },
            [](const DeletedGroup &step) { return QStringLiteral("Delete group ") + quoted(step.snapshot.name); },
            [](const RenamedGroup &step) {
                return QStringLiteral("Rename ") + quoted(step.oldName) + QStringLiteral(" to ") + quoted(step.newName);
            },
            [](const AssignedTracks &step) {
                const qsizetype count = step.trackNames.size();
                return QStringLiteral("Assign %1 track%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
            },
            [](const UnassignedTrack &step) { return QStringLiteral("Unassign ") + quoted(step.trackName); },
            [](const MovedGroup &) { return QStringLiteral("Reorder groups"); },
            [](const AutoGrouped &) { return QStringLiteral("One Stem per Track"); },
            [](const ReplacedGroups &) { return QStringLiteral("Replace Groups"); },
        },
        payload);
}

} // namespace qv
