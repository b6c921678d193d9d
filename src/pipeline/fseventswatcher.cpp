#include "pipeline/fseventswatcher.h"

#include "automation/debuglog.h"
#include "automation/stemfilenames.h"
#include "pipeline/fseventsmatchstate.h"
#include "platform/fileevents.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cmath>

#include <pwd.h>
#include <unistd.h>

namespace qv {

namespace {

using namespace std::chrono_literals;

constexpr Clock::Duration kPollInterval = 250ms;
constexpr Clock::Duration kSizeInterval = 250ms;

// File systems that report themselves as network mounts; their changes do not
// reach local file events.
bool isNetworkVolume(const QString &path)
{
    static const QSet<QByteArray> networkTypes = {"nfs",   "nfs4", "cifs",  "smb3",  "smbfs",
                                                  "afs",   "coda", "ncpfs", "davfs", "fuse.sshfs"};
    const QStorageInfo storage(path);
    return storage.isValid() && networkTypes.contains(storage.fileSystemType().toLower());
}

// A folder's entries in name order, hidden ones left out.
QFileInfoList visibleEntries(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

std::optional<qint64> fileSize(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        return std::nullopt;
    }
    return info.size();
}

// What keeps a file that stopped growing from growing any further: its folder
// gone or replaced, or its disk full. A folder that cannot be written does
// not, as the writer already has the file open.
std::optional<BounceError> growthStopper(const QString &path, const FSEventsWatcher::Probes &probes)
{
    if (!probes.folderFault) {
        return std::nullopt;
    }
    std::optional<BounceError> fault = probes.folderFault(QFileInfo(path).absolutePath());
    if (fault && fault->kind() == BounceError::Kind::outputFolderNotWritable) {
        return std::nullopt;
    }
    return fault;
}

} // namespace

FSEventsWatcher::FSEventsWatcher(Clock &clock, FileEvents &fileEvents, QString homePath, QStringList volumeFolders)
    : m_clock(clock)
    , m_fileEvents(fileEvents)
    , m_homePath(std::move(homePath))
    , m_volumeFolders(std::move(volumeFolders))
    , m_audioExtensions(StemFileNames::audioExtensions().begin(), StemFileNames::audioExtensions().end())
{
}

QStringList FSEventsWatcher::defaultVolumeFolders()
{
    QStringList folders;
    if (const passwd *user = ::getpwuid(::getuid()); user && user->pw_name) {
        folders.append(QStringLiteral("/media/") + QString::fromLocal8Bit(user->pw_name));
    }
    folders.append(QStringLiteral("/mnt"));
    return folders;
}

FileWaitResult FSEventsWatcher::waitForFile(const QString &baseName, const QString &folder, const QDateTime &jobStart,
                                            quint64 sinceEventId, double timeoutSeconds, std::stop_token stop,
                                            const Probes &probes)
{
    const double seconds = std::isfinite(timeoutSeconds) && timeoutSeconds > 0 ? timeoutSeconds : 0.0;
    const Clock::TimePoint deadline = m_clock.now() + fromSeconds(seconds);
    FSEventsMatchState state(baseName, jobStart, m_audioExtensions);

    const std::variant<Match, NoMatch, BounceError> searched =
        search(state, folder, sinceEventId, deadline, stop, probes);
    if (const auto *fault = std::get_if<BounceError>(&searched)) {
        log(QStringLiteral("[FIND] giving up on '") + baseName + QStringLiteral("' — '") + folder
            + QStringLiteral("' takes no file: ") + fault->description());
        return *fault;
    }
    if (const auto *noMatch = std::get_if<NoMatch>(&searched)) {
        if (*noMatch == NoMatch::writerQuit) {
            log(QStringLiteral("[FIND] writer quit — '") + baseName + QStringLiteral("' was not written"));
            return WriterQuit{};
        }
        log(QStringLiteral("[FIND] fileTimeout — '") + baseName + QStringLiteral("' not found within ")
            + QString::number(static_cast<qint64>(seconds)) + QStringLiteral(" s"));
        return BounceError(BounceError::Kind::fileTimeout);
    }
    const Match &match = std::get<Match>(searched);
    const QString fileName = QFileInfo(match.path).fileName();
    log(QStringLiteral("[FIND] '") + fileName + QStringLiteral("' found at '") + match.path + QStringLiteral("' via ")
        + match.via);

    const std::variant<SizeWait, BounceError> settled = waitForStableSize(match.path, deadline, stop, probes);
    if (const auto *fault = std::get_if<BounceError>(&settled)) {
        log(QStringLiteral("[FIND] giving up on '") + fileName + QStringLiteral("' — it cannot grow: ")
            + fault->description());
        const bool kept = QFileInfo::exists(match.path);
        return AbandonedFile{*fault, kept ? std::optional(match.path) : std::nullopt};
    }
    switch (std::get<SizeWait>(settled)) {
    case SizeWait::stable:
        return FoundFile{match.path};
    case SizeWait::writerQuit:
        log(QStringLiteral("[FIND] writer quit — '") + fileName + QStringLiteral("' may be cut short"));
        return WriterQuit{match.path};
    case SizeWait::empty:
        // An empty file is no bounce; placing it would report a silent stem as done.
        log(QStringLiteral("[FIND] fileTimeout — '") + fileName + QStringLiteral("' still empty at the deadline"));
        return AbandonedFile{BounceError(BounceError::Kind::fileTimeout), match.path};
    case SizeWait::gone:
        log(QStringLiteral("[FIND] fileTimeout — '") + fileName + QStringLiteral("' vanished before it settled"));
        return BounceError(BounceError::Kind::fileTimeout);
    case SizeWait::cancelled:
        break;
    }
    return Cancelled{};
}

QStringList FSEventsWatcher::watchScope() const
{
    QStringList scope{m_homePath};
    bool listed = false;
    for (const QString &volumes : m_volumeFolders) {
        if (!QDir(volumes).isReadable()) {
            continue;
        }
        listed = true;
        for (const QFileInfo &entry : visibleEntries(volumes)) {
            if (!entry.isSymLink() && !isNetworkVolume(entry.filePath())) {
                scope.append(entry.filePath());
            }
        }
    }
    if (!listed && !m_volumeFolders.isEmpty()) {
        log(QStringLiteral("[FIND] ") + m_volumeFolders.join(QStringLiteral(", "))
            + QStringLiteral(" unreadable — watching ~/only"));
        return scope;
    }
    QStringList names;
    for (const QString &path : scope) {
        names.append(QFileInfo(path).fileName());
    }
    log(QStringLiteral("[FIND] watch scope: ") + names.join(QStringLiteral(", ")));
    return scope;
}

std::variant<FSEventsWatcher::Match, FSEventsWatcher::NoMatch, BounceError>
FSEventsWatcher::search(FSEventsMatchState &state, const QString &folder, quint64 sinceEventId,
                        Clock::TimePoint deadline, const std::stop_token &stop, const Probes &probes)
{
    // One loop serves both searches: it sleeps until the next scan or the
    // deadline, and a match from the stream or a cancellation wakes it at once.
    std::stop_callback wakeOnCancel(stop, [&state] { state.wakeUp(); });
    const QStringList scope = watchScope();
    std::unique_ptr<FileEventStream> stream;
    if (!scope.isEmpty()) {
        stream = m_fileEvents.startStream(scope, sinceEventId, [&state](const FileEvent &event) {
            state.handleEvent(event);
        });
        if (stream) {
            log(QStringLiteral("[FIND] stream sinceWhen=") + QString::number(sinceEventId));
        } else {
            log(QStringLiteral("[FIND] FSEventStreamCreate failed — broad search unavailable"));
        }
    }

    Clock::TimePoint nextScan = m_clock.now();
    for (;;) {
        if (m_clock.now() >= deadline || stop.stop_requested()) {
            return NoMatch::timedOut;
        }
        if (const std::optional<QString> path = state.matchedPath()) {
            return Match{*path, QStringLiteral("fsevents")};
        }
        if (m_clock.now() >= nextScan) {
            if (const std::optional<QString> path = scanFolder(folder, state)) {
                return Match{*path, QStringLiteral("poll")};
            }
            // A writer that has quit writes nothing more, and a folder that
            // takes no file gets none.
            if (probes.writerGone && probes.writerGone()) {
                return NoMatch::writerQuit;
            }
            if (probes.folderFault) {
                if (std::optional<BounceError> fault = probes.folderFault(folder)) {
                    return *std::move(fault);
                }
            }
            nextScan = m_clock.now() + kPollInterval;
        }
        m_clock.sleepFor(std::min(nextScan, deadline) - m_clock.now(), state.wakeToken());
    }
}

std::optional<QString> FSEventsWatcher::scanFolder(const QString &folder, const FSEventsMatchState &state) const
{
    for (const QFileInfo &entry : visibleEntries(folder)) {
        if (state.matchesEntry(entry)) {
            return entry.absoluteFilePath();
        }
    }
    return std::nullopt;
}

std::variant<FSEventsWatcher::SizeWait, BounceError>
FSEventsWatcher::waitForStableSize(const QString &path, Clock::TimePoint deadline, const std::stop_token &stop,
                                   const Probes &probes)
{
    // Three equal readings above zero, 250 ms apart, make a settled file. The
    // deadline ends the wait only for a file that is gone or empty: one that
    // is still written is awaited to its end, as a long real-time bounce is.
    const auto writerQuit = [&probes] { return probes.writerGone && probes.writerGone(); };
    qint64 lastSize = fileSize(path).value_or(-1);
    bool confirmedOnce = false;
    bool pastDeadline = false;
    for (;;) {
        if (writerQuit()) {
            return SizeWait::writerQuit;
        }
        if (m_clock.now() >= deadline) {
            if (lastSize < 0) {
                return SizeWait::gone;
            }
            if (lastSize == 0) {
                return SizeWait::empty;
            }
            if (!pastDeadline && !confirmedOnce) {
                log(QStringLiteral("[FIND] '") + QFileInfo(path).fileName()
                    + QStringLiteral("' still growing at the deadline — waiting until it settles"));
            }
            pastDeadline = true;
        }
        if (!m_clock.sleepFor(kSizeInterval, stop)) {
            return SizeWait::cancelled;
        }
        const std::optional<qint64> size = fileSize(path);
        // A full disk stops a file as it is: the same size again is no sign
        // that it is whole.
        if (!size || *size == lastSize) {
            if (std::optional<BounceError> fault = growthStopper(path, probes)) {
                return *std::move(fault);
            }
        }
        if (size && *size == lastSize && *size > 0) {
            if (confirmedOnce) {
                return writerQuit() ? SizeWait::writerQuit : SizeWait::stable;
            }
            confirmedOnce = true;
        } else {
            lastSize = size.value_or(-1);
            confirmedOnce = false;
        }
    }
}

} // namespace qv
