#include "automation/trackimporter.h"

#include "automation/debuglog.h"
#include "automation/logformat.h"
#include "automation/logicversiondetector.h"
#include "platform/executor.h"
#include "platform/guiroundtrip.h"
#include "platform/threadaffinity.h"

namespace qv {

namespace {
constexpr qsizetype kNamesInLog = 10;
}

TrackImporter::TrackImporter(AccessibilityController &controller, LogicVersionDetector &detector,
                             Executor &automation, Executor &gui, QObject *parent)
    : QObject(parent)
    , m_reader(controller)
    , m_detector(detector)
    , m_automation(automation)
    , m_gui(gui)
{
}

void TrackImporter::importTracks(Completion completion)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    runThenResume(m_automation, m_gui, this, [this] { return runImport(); },
                  [completion = std::move(completion)](const QList<ImportedTrack> &tracks) {
                      if (completion) {
                          completion(tracks);
                      }
                  });
}

QString TrackImporter::projectNameFromTracksWindow()
{
    QV_ASSERT_ON_EXECUTOR(m_automation);
    return m_reader.projectNameFromTracksWindow();
}

QList<ImportedTrack> TrackImporter::runImport()
{
    QV_ASSERT_ON_EXECUTOR(m_automation);
    const bool running = m_detector.isLogicRunning();
    log(QStringLiteral("[TrackImporter] importTracks() entered. Logic running: ")
        + (running ? QStringLiteral("true") : QStringLiteral("false")));
    publishState(ImportState::importing());
    if (!running) {
        log(QStringLiteral("[TrackImporter] FAIL: Logic not running"));
        publishState(ImportState::failure(AppError::Kind::logicNotRunning));
        return {};
    }

    const QString projectName = m_reader.projectNameFromTracksWindow();
    log(QStringLiteral("[TrackImporter] Project name via AX: '%1'").arg(projectName));
    publishProjectName(projectName);
    if (projectName.isEmpty()) {
        log(QStringLiteral("[TrackImporter] FAIL: no Logic project window found via AX"));
        publishState(ImportState::failure(AppError::Kind::noProjectOpen));
        return {};
    }

    log(QStringLiteral("[TrackImporter] Enumerating tracks via AX..."));
    const QList<ImportedTrack> tracks = m_reader.enumerateTracks();
    QStringList firstNames;
    for (const ImportedTrack &track : tracks.first(std::min(tracks.size(), kNamesInLog))) {
        firstNames.append(track.name);
    }
    log(QStringLiteral("[TrackImporter] AX enumeration returned %1 tracks: %2")
            .arg(QString::number(tracks.size()), LogFormat::quotedList(firstNames)));
    publishState(ImportState::success(tracks));
    return tracks;
}

void TrackImporter::publishState(ImportState state)
{
    postGuarded(m_gui, this, [this, state = std::move(state)] {
        m_state = state;
        Q_EMIT stateChanged();
    });
}

void TrackImporter::publishProjectName(QString name)
{
    postGuarded(m_gui, this, [this, name = std::move(name)] {
        m_detectedProjectName = name;
        Q_EMIT detectedProjectNameChanged();
    });
}

} // namespace qv
