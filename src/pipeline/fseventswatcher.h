#pragma once

#include "automation/bounceerror.h"
#include "automation/cancelled.h"
#include "pipeline/abandonedfile.h"
#include "pipeline/foundfile.h"
#include "pipeline/writerquit.h"
#include "platform/clock.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>
#include <stop_token>
#include <variant>

namespace qv {

class FileEvents;
class FSEventsMatchState;

using FileWaitResult = std::variant<FoundFile, BounceError, Cancelled, WriterQuit, AbandonedFile>;

// Waits for the file a bounce writes: an event stream over the home folder and
// the local volumes races a poll of the output folder, then the file's size
// must settle. Keeps nothing between waits.
class FSEventsWatcher {
public:
    // volumeFolders hold the mounted volumes (the stand-in for /Volumes).
    FSEventsWatcher(Clock &clock, FileEvents &fileEvents, QString homePath, QStringList volumeFolders);

    // Where removable and other volumes are mounted for the current user.
    static QStringList defaultVolumeFolders();

    const QSet<QString> &audioExtensions() const { return m_audioExtensions; }

    // What a wait keeps asking while it goes on; either may be left empty.
    struct Probes {
        // True once the application writing the file has quit.
        std::function<bool()> writerGone;
        // What keeps a file from being written into the folder now, if anything.
        std::function<std::optional<BounceError>(const QString &folder)> folderFault;
    };

    // Finds a file named baseName with an audio extension, modified after
    // jobStart, under the watch scope (events since sinceEventId) or in folder,
    // and waits for it to settle. The time-out bounds the search and a file
    // that does not grow; one still growing is awaited to its end, and one
    // still empty then is handed back abandoned. Cancelling during the search
    // ends it with fileTimeout, during the settle wait with Cancelled.
    //
    // Each poll that finds nothing asks whether the writer is gone and what
    // keeps the folder from taking a file, and gives up at once on either.
    // Each size reading that shows no growth asks the same of the file's
    // folder; a folder that cannot be written does not end that wait, since
    // the writer writes through the file it already has open.
    FileWaitResult waitForFile(const QString &baseName, const QString &folder, const QDateTime &jobStart,
                               quint64 sinceEventId, double timeoutSeconds, std::stop_token stop = {},
                               const Probes &probes = {});

    // The home folder and the local volumes that are not symbolic links.
    QStringList watchScope() const;

private:
    enum class SizeWait { stable, empty, gone, cancelled, writerQuit };
    struct Match {
        QString path;
        QString via;
    };
    // How a search ended without a match.
    enum class NoMatch { timedOut, writerQuit };

    // The search's end: a match, nothing, or what keeps the folder from taking the file.
    std::variant<Match, NoMatch, BounceError> search(FSEventsMatchState &state, const QString &folder,
                                                     quint64 sinceEventId, Clock::TimePoint deadline,
                                                     const std::stop_token &stop, const Probes &probes);
    std::optional<QString> scanFolder(const QString &folder, const FSEventsMatchState &state) const;
    // How the file settled, or what keeps it from growing any further.
    std::variant<SizeWait, BounceError> waitForStableSize(const QString &path, Clock::TimePoint deadline,
                                                          const std::stop_token &stop, const Probes &probes);

    Clock &m_clock;
    FileEvents &m_fileEvents;
    const QString m_homePath;
    const QStringList m_volumeFolders;
    const QSet<QString> m_audioExtensions;
};

} // namespace qv
