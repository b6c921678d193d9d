#pragma once

#include "platform/clock.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace qv {

class SimMacOS;
struct SimBounceKnobs;

// A bounce the simulated Logic wrote, or is writing.
struct SimRender {
    QString path;
    // The tones mixed into it, one per audible track.
    std::vector<double> tonesHz;
    bool finished = false;
    // Why Logic stopped before the end, when a write failed: the system's reason.
    QString failure;
};

// Writes bounces as real audio files: the mix of sine tones, in the project's
// format, growing chunk by chunk on the clock. Every write is stamped with
// the clock's wall time and reported through the simulator's file events,
// as a watcher on macOS would see it.
class SimRenderer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    explicit SimRenderer(SimMacOS &mac);

    // The extension Logic gives a bounce in the format: "wav", "aif" or "caf".
    static QString extension(const QString &format);

    // Starts writing the file. Each tone has the amplitude; the render stops,
    // leaving the file as far as it got, once keepsRunning answers false.
    void start(const QString &path, std::vector<double> tonesHz, double amplitude, const QString &format,
               const SimBounceKnobs &knobs, std::function<bool()> keepsRunning);
    std::vector<SimRender> renders() const;

private:
    struct Job;

    // Creates the file; false, with the reason recorded, when Logic cannot.
    static bool open(const std::shared_ptr<Job> &job);
    // Takes what the last write added from a disk of limited room; false,
    // with the file cut where the disk filled, when it did not fit.
    static bool takeDiskSpace(SimMacOS &mac, const std::shared_ptr<Job> &job);
    static void writeChunk(SimMacOS &mac, const std::shared_ptr<Job> &job);

    SimMacOS &m_mac;
    std::vector<std::shared_ptr<Job>> m_jobs;
};

} // namespace qv
