#pragma once

#include "platform/fileevents.h"

#include <QDateTime>
#include <QSet>

#include <mutex>
#include <optional>
#include <stop_token>

class QFileInfo;

namespace qv {

// One wait's match rule and the first match its event stream found. The
// stream's handler may run on another thread; the match is guarded, and
// recording it wakes the waiting loop through wakeToken().
class FSEventsMatchState {
public:
    FSEventsMatchState(const QString &stemBaseName, QDateTime jobStartedAt, QSet<QString> extensions);

    // The stream's column of the rule: a file item that was not removed, that
    // exists now and passes the name and time tests. Records the first match.
    void handleEvent(const FileEvent &event);
    // The poll's column: the name and time tests on a listed entry.
    bool matchesEntry(const QFileInfo &entry) const;

    std::optional<QString> matchedPath() const;
    // Stopped by the first match and by wakeUp().
    std::stop_token wakeToken() const { return m_wake.get_token(); }
    void wakeUp() { m_wake.request_stop(); }

private:
    bool matchesName(const QFileInfo &entry) const;
    bool isNewer(const QFileInfo &entry) const;

    const QString m_stemBaseName; // normalised, as a name key, compared with the file names' keys
    const QDateTime m_jobStartedAt;
    const QSet<QString> m_extensions;

    mutable std::mutex m_lock;
    std::optional<QString> m_matchedPath;
    std::stop_source m_wake;
};

} // namespace qv
