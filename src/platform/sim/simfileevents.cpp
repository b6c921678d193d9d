#include "platform/sim/simfileevents.h"

namespace qv {

quint64 SimFileEvents::recordWrite(const QString &path, quint32 flags)
{
    return m_journal.record(path, flags);
}

quint64 SimFileEvents::currentEventId()
{
    return m_journal.currentId();
}

std::unique_ptr<FileEventStream> SimFileEvents::startStream(const QStringList &folders, quint64 sinceId,
                                                            Handler handler)
{
    return m_journal.subscribe(folders, sinceId, std::move(handler));
}

} // namespace qv
