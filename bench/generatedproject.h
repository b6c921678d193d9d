#pragma once

#include "platform/sim/simproject.h"

namespace qv::bench {

// A project of the given size, with the kinds of rows a real one has: every
// seventh track an aux, every eleventh muted, every thirteenth with alternatives.
inline SimProject generatedProject(int trackCount)
{
    SimProject project;
    project.name = QStringLiteral("Benchmark");
    project.folder = QStringLiteral("/tmp/quaverlay-bench");
    project.logicVersion = QStringLiteral("11.1.2");
    for (int index = 0; index < trackCount; ++index) {
        SimTrack track;
        track.name = QStringLiteral("Track Name %1").arg(index + 1);
        track.kind = index % 7 == 0 ? QStringLiteral("aux") : QStringLiteral("audio");
        track.muted = index % 11 == 0;
        if (index % 13 == 0) {
            track.alternatives = {QStringLiteral("Take 1"), QStringLiteral("Take 2")};
        }
        track.toneHz = 100.0 + index;
        project.tracks.push_back(track);
    }
    return project;
}

} // namespace qv::bench
