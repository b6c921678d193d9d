#pragma once

#include <QString>

namespace qv {

class AppStateSnapshot;
struct BounceJob;

// The values of "bounce_completed" for one recorded job.
struct BounceCompletedEvent {
    QString stemName;
    double durationSeconds = 0;
    QString format;
    QString sampleRate;
    QString bitDepth;
    int stemCount = 0;

    // The job's duration (0 when unknown) and the audio settings of its group,
    // else of the current session, else the defaults; stemCount is the number
    // of jobs in the queue.
    static BounceCompletedEvent of(const BounceJob &job, int stemCount, const AppStateSnapshot &state);

    friend bool operator==(const BounceCompletedEvent &, const BounceCompletedEvent &) = default;
};

} // namespace qv
