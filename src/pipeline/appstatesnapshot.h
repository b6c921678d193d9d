#pragma once

#include "model/session.h"

#include <optional>

namespace qv {

// What the bounce pipeline reads of the running application state at one
// moment, with the defaults that apply while no application state is
// registered.
class AppStateSnapshot {
public:
    // No application state registered.
    AppStateSnapshot() = default;
    AppStateSnapshot(Session currentSession, QString logicProjectName);

    bool isRegistered() const { return m_session.has_value(); }
    const std::optional<Session> &currentSession() const { return m_session; }
    const QString &logicProjectName() const { return m_logicProjectName; }

    // The session's output folder as a path, absolute since the application
    // state expands a tilde where the folder is chosen or read; the system's
    // temporary folder by default.
    QString outputFolderPath() const;
    // "{Stem}_{Date}" by default.
    QString fileNameTemplate() const;
    QString artistName() const;
    // The detected project name when there is one, else the session's name.
    QString projectName() const;
    QMap<QString, QString> customFields() const;
    // The group's own settings, else the session's, else wav, 24 bit, 48 kHz, offline.
    ExportSettings exportSettingsFor(const StemGroup &group) const;

private:
    std::optional<Session> m_session;
    QString m_logicProjectName;
};

} // namespace qv
