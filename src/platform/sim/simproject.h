#pragma once

#include "platform/sim/simtrack.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace qv {

// A simulated Logic Pro project, as a project description file gives it:
//
//   {"name": "Midnight Drive", "folder": "~/Music/Logic/Midnight Drive",
//    "logicVersion": "11.1.2", "bounceFormat": "wav",
//    "tracks": [{"name": "Kick", "kind": "audio", "muted": false, "on": true,
//                "alternatives": [], "stackParent": "Drums", "toneHz": 220}]}
//
// "folder" is the folder that holds the project's ".logicx" package; a
// leading "~/" stands for the home folder. "bounceFormat" is the format Logic
// is set to write bounces in: "wav" (when absent), "aiff" or "caf". Only
// "name" and "toneHz" are required of a track; the tone lies above 0 and
// below half the renderer's sample rate, and "stackParent" names another
// track, of kind "stack".
struct SimProject {
    QString name;
    QString folder;
    QString logicVersion;
    QString bounceFormat = QStringLiteral("wav");
    std::vector<SimTrack> tracks;

    // The path of the project's package: folder/name.logicx.
    QString packagePath() const;

    // The project, or absent with the reason in error.
    static std::optional<SimProject> fromJson(const QByteArray &json, QString *error);
    static std::optional<SimProject> load(const QString &path, QString *error);
    // The demo project shipped with the simulator (resources/demo-project.json).
    static SimProject demo();
};

} // namespace qv
