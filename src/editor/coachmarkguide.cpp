#include "editor/coachmarkguide.h"

#include "platform/keyvaluestore.h"

namespace qv {

const QString CoachMarkGuide::kSeenKey = QStringLiteral("hasSeenCoachMarks");

const QList<CoachMark> &CoachMarkGuide::marks()
{
    static const QList<CoachMark> marks = {
        {QStringLiteral("Your Tracks"),
         QStringLiteral("After opening a Logic project, your tracks appear here. Drag them into stem groups on the "
                        "right, or let Quaverlay suggest groupings automatically."),
         {0.18, 0.45}},
        {QStringLiteral("Import from Logic"),
         QStringLiteral("Tap Refresh to import tracks from your currently open Logic project and generate stem group "
                        "suggestions."),
         {0.72, 0.12}},
        {QStringLiteral("Stem Groups"),
         QStringLiteral("Each card is one stem bounce. Drag tracks in, rename groups by double-clicking, and reorder "
                        "by dragging."),
         {0.65, 0.45}},
        {QStringLiteral("Add or Remove Groups"),
         QStringLiteral("Use + to add a new stem group and \u2212 to remove the last one."),
         {0.88, 0.12}},
        {QStringLiteral("Need a Reminder?"), QStringLiteral("The ? button opens the help guide whenever you need it."),
         {0.18, 0.12}},
        {QStringLiteral("One Button Does Everything"),
         QStringLiteral("When your groups are ready, hit Bounce All Stems. Quaverlay will solo each group, name the "
                        "files, and bounce every stem automatically."),
         {0.82, 0.12}},
    };
    return marks;
}

bool CoachMarkGuide::hasBeenSeen(const KeyValueStore &defaults)
{
    return defaults.value(kSeenKey).toBool();
}

CoachMarkGuide::CoachMarkGuide(KeyValueStore &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
{
}

const CoachMark &CoachMarkGuide::current() const
{
    return marks()[m_step];
}

QString CoachMarkGuide::counterText() const
{
    return QStringLiteral("%1 of %2").arg(m_step + 1).arg(marks().size());
}

QString CoachMarkGuide::mainButtonText() const
{
    return m_step < marks().size() - 1 ? QStringLiteral("Next \u2192") : QStringLiteral("Done");
}

void CoachMarkGuide::advance()
{
    if (!m_presented) {
        return;
    }
    if (m_step < marks().size() - 1) {
        ++m_step;
        Q_EMIT stepChanged();
        return;
    }
    finish();
}

void CoachMarkGuide::close()
{
    if (m_presented) {
        finish();
    }
}

void CoachMarkGuide::finish()
{
    m_defaults.setValue(kSeenKey, true);
    m_presented = false;
    Q_EMIT finished();
}

} // namespace qv
