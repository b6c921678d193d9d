#include "platform/fileeventjournal.h"

#include <deque>
#include <map>
#include <mutex>

namespace qv {

struct FileEventJournal::State {
    struct Subscriber {
        QStringList folders;
        FileEvents::Handler handler;
    };

    explicit State(std::size_t capacity)
        : capacity(capacity)
    {
    }

    // Handlers run under the mutex: a stream that is being destroyed waits for
    // the delivery in progress, and no event reaches it afterwards.
    std::mutex mutex;
    const std::size_t capacity;
    std::deque<FileEvent> events;
    quint64 lastId = 0;
    std::map<quint64, Subscriber> subscribers;
    quint64 nextKey = 0;
};

class FileEventJournal::Subscription : public FileEventStream {
public:
    Subscription(std::shared_ptr<State> state, quint64 key)
        : m_state(std::move(state))
        , m_key(key)
    {
    }

    ~Subscription() override
    {
        std::lock_guard lock(m_state->mutex);
        m_state->subscribers.erase(m_key);
    }

private:
    std::shared_ptr<State> m_state;
    quint64 m_key;
};

FileEventJournal::FileEventJournal(std::size_t capacity)
    : m_state(std::make_shared<State>(std::max<std::size_t>(capacity, 1)))
{
}

FileEventJournal::~FileEventJournal() = default;

quint64 FileEventJournal::record(const QString &path, quint32 flags)
{
    std::lock_guard lock(m_state->mutex);
    const FileEvent event{path, flags, ++m_state->lastId};
    m_state->events.push_back(event);
    if (m_state->events.size() > m_state->capacity) {
        m_state->events.pop_front();
    }
    for (const auto &[key, subscriber] : m_state->subscribers) {
        if (isUnder(event.path, subscriber.folders)) {
            subscriber.handler(event);
        }
    }
    return event.id;
}

quint64 FileEventJournal::currentId() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->lastId;
}

std::unique_ptr<FileEventStream> FileEventJournal::subscribe(const QStringList &folders, quint64 sinceId,
                                                             FileEvents::Handler handler)
{
    std::lock_guard lock(m_state->mutex);
    for (const FileEvent &event : m_state->events) {
        if (event.id > sinceId && isUnder(event.path, folders)) {
            handler(event);
        }
    }
    const quint64 key = m_state->nextKey++;
    m_state->subscribers.emplace(key, State::Subscriber{folders, std::move(handler)});
    return std::make_unique<Subscription>(m_state, key);
}

bool FileEventJournal::isUnder(const QString &path, const QStringList &folders)
{
    for (QString folder : folders) {
        while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) {
            folder.chop(1);
        }
        if (path == folder) {
            return true;
        }
        const QString prefix = folder == QStringLiteral("/") ? folder : folder + QLatin1Char('/');
        if (path.startsWith(prefix)) {
            return true;
        }
    }
    return false;
}

} // namespace qv
