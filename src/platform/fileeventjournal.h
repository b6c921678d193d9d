#pragma once

#include "platform/fileevents.h"

#include <cstddef>
#include <memory>

namespace qv {

// The record that file-event backends keep: every event gets the next id, and
// a stream replays the events after its id before it receives new ones. Holds
// the latest events only, so a long session cannot grow it without bound.
class FileEventJournal {
public:
    static constexpr std::size_t kDefaultCapacity = 65536;

    explicit FileEventJournal(std::size_t capacity = kDefaultCapacity);
    ~FileEventJournal();

    FileEventJournal(const FileEventJournal &) = delete;
    FileEventJournal &operator=(const FileEventJournal &) = delete;

    // Records the event, delivers it to the streams whose folders hold it and
    // returns its id.
    quint64 record(const QString &path, quint32 flags);
    // The id of the latest event, 0 before the first.
    quint64 currentId() const;
    // Replays the recorded events after sinceId under the folders, then
    // delivers new ones until the returned stream is destroyed.
    std::unique_ptr<FileEventStream> subscribe(const QStringList &folders, quint64 sinceId,
                                               FileEvents::Handler handler);

    // True when the path is one of the folders or lies below one of them.
    static bool isUnder(const QString &path, const QStringList &folders);

private:
    struct State;
    class Subscription;

    std::shared_ptr<State> m_state;
};

} // namespace qv
