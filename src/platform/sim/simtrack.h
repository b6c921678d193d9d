#pragma once

#include <QString>
#include <QStringList>

namespace qv {

// One track of a simulated Logic project.
struct SimTrack {
    QString name;
    // "audio", "softwareInstrument", "externalInstrument", "drummer", "aux" or "stack".
    QString kind = QStringLiteral("audio");
    bool muted = false;
    // The track's On/Off switch; a track switched off plays nothing.
    bool on = true;
    // Names of the track's alternatives; empty when it has none.
    QStringList alternatives;
    // The name of the summing stack that holds the track; empty when none does.
    QString stackParent;
    // The sine tone the track plays, so that a bounce can be checked by spectrum.
    double toneHz = 440;
};

} // namespace qv
