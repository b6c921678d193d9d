#pragma once

#include "automation/importstate.h"
#include "automation/tracklistreader.h"

#include <QObject>

#include <functional>

namespace qv {

class AccessibilityController;
class Executor;
class LogicVersionDetector;

// Reads the open Logic project's tracks for the application. The reads run on
// the automation strand; the observable state (state, detectedProjectName)
// lives on the GUI thread and changes only through the GUI executor. The
// importer must outlive the reads it starts; what they send back after it
// has gone is dropped.
class TrackImporter : public QObject {
    Q_OBJECT

public:
    using Completion = std::function<void(const QList<ImportedTrack> &)>;

    TrackImporter(AccessibilityController &controller, LogicVersionDetector &detector, Executor &automation,
                  Executor &gui, QObject *parent = nullptr);

    // Read on the GUI thread.
    const ImportState &state() const { return m_state; }
    const QString &detectedProjectName() const { return m_detectedProjectName; }

    // Starts an import; never fails. The tracks (none after a failure, which
    // the state tells) reach the completion on the GUI executor, after the
    // final state.
    void importTracks(Completion completion = {});
    // The open project's name from Logic's Tracks window; empty when there
    // is none. On the automation strand only.
    QString projectNameFromTracksWindow();

Q_SIGNALS:
    void stateChanged();
    void detectedProjectNameChanged();

private:
    // Runs on the automation strand.
    QList<ImportedTrack> runImport();
    void publishState(ImportState state);
    void publishProjectName(QString name);

    TrackListReader m_reader;
    LogicVersionDetector &m_detector;
    Executor &m_automation;
    Executor &m_gui;
    ImportState m_state = ImportState::idle();
    QString m_detectedProjectName;
};

} // namespace qv
