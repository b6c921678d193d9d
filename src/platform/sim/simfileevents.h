#pragma once

#include "platform/fileeventjournal.h"

namespace qv {

// The simulator's file events: the simulated Logic reports each write it makes,
// and streams see those reports in order, replayed from any earlier id.
class SimFileEvents : public FileEvents {
public:
    // Records one write (flags as in FileEvents::Flag) and delivers it to the
    // running streams at once; returns the event's id.
    quint64 recordWrite(const QString &path, quint32 flags);

    quint64 currentEventId() override;
    std::unique_ptr<FileEventStream> startStream(const QStringList &folders, quint64 sinceId,
                                                 Handler handler) override;

private:
    FileEventJournal m_journal;
};

} // namespace qv
