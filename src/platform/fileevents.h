#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace qv {

struct FileEvent {
    QString path;
    quint32 flags = 0;
    quint64 id = 0;
};

// A running event stream; destroying it stops delivery.
class FileEventStream {
public:
    virtual ~FileEventStream() = default;
};

// File-system events with increasing ids: take the current id, then start a
// stream from it to see everything that happened since, and what follows.
class FileEvents {
public:
    enum Flag : quint32 {
        ItemCreated = 1u << 0,
        ItemModified = 1u << 1,
        ItemRemoved = 1u << 2,
        ItemRenamed = 1u << 3,
        ItemIsFile = 1u << 4,
        ItemIsDir = 1u << 5,
    };

    using Handler = std::function<void(const FileEvent &)>;

    virtual ~FileEvents() = default;
    // The id of the latest event; a stream started from it sees only later events.
    virtual quint64 currentEventId() = 0;
    // Delivers the events under the folders with ids greater than sinceId,
    // replaying those already recorded first (possibly before this returns).
    // The handler may run on another thread (inotify) or inside a clock
    // reaction (simulator), one event at a time; it must not start or stop a
    // stream. Null when no stream can be created.
    virtual std::unique_ptr<FileEventStream> startStream(const QStringList &folders, quint64 sinceId,
                                                         Handler handler) = 0;
};

} // namespace qv
