#include "platform/sim/simrenderer.h"

#include "platform/sim/simbounceknobs.h"
#include "platform/sim/simmacos.h"

#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

struct SimRenderer::Job {
    ~Job()
    {
        if (file) {
            sf_close(file);
        }
    }

    SimRender record;
    double amplitude = 0;
    int format = 0;
    sf_count_t totalFrames = 0;
    sf_count_t framesWritten = 0;
    sf_count_t chunkFrames = 0;
    Clock::Duration interval{};
    std::function<bool()> keepsRunning;
    SNDFILE *file = nullptr;
    bool existedBefore = false;
    bool stopped = false;
};

namespace {

int soundFileFormat(const QString &format)
{
    if (format == QStringLiteral("aiff")) {
        return SF_FORMAT_AIFF | SF_FORMAT_PCM_24;
    }
    if (format == QStringLiteral("caf")) {
        return SF_FORMAT_CAF | SF_FORMAT_PCM_24;
    }
    return SF_FORMAT_WAV | SF_FORMAT_PCM_24;
}

// The frames from `first` on: every tone summed, the same on each channel.
std::vector<float> mix(const std::vector<double> &tones, double amplitude, sf_count_t first, sf_count_t count)
{
    std::vector<float> samples(static_cast<std::size_t>(count) * SimRenderer::kChannels, 0.0f);
    for (sf_count_t frame = 0; frame < count; ++frame) {
        const double time = double(first + frame) / SimRenderer::kSampleRate;
        double value = 0;
        for (const double tone : tones) {
            value += amplitude * std::sin(2 * std::numbers::pi * tone * time);
        }
        for (int channel = 0; channel < SimRenderer::kChannels; ++channel) {
            samples[static_cast<std::size_t>(frame) * SimRenderer::kChannels + channel] = static_cast<float>(value);
        }
    }
    return samples;
}

// Logic writes through its open file: once the file was moved away, nothing
// new appears at its old path.
void stamp(const QString &path, const QDateTime &time)
{
    QFile file(path);
    if (file.open(QIODevice::Append | QIODevice::ExistingOnly)) {
        file.setFileTime(time, QFileDevice::FileModificationTime);
    }
}

} // namespace

SimRenderer::SimRenderer(SimMacOS &mac)
    : m_mac(mac)
{
}

QString SimRenderer::extension(const QString &format)
{
    if (format == QStringLiteral("aiff")) {
        return QStringLiteral("aif");
    }
    return format == QStringLiteral("caf") ? format : QStringLiteral("wav");
}

void SimRenderer::start(const QString &path, std::vector<double> tonesHz, double amplitude, const QString &format,
                        const SimBounceKnobs &knobs, std::function<bool()> keepsRunning)
{
    auto job = std::make_shared<Job>();
    job->record = {path, std::move(tonesHz), false};
    job->amplitude = amplitude;
    job->format = soundFileFormat(format);
    job->totalFrames = std::max<sf_count_t>(1, std::llround(knobs.renderSeconds * kSampleRate));
    const sf_count_t chunks = std::max(1, knobs.renderChunks);
    job->chunkFrames = (job->totalFrames + chunks - 1) / chunks;
    job->interval = knobs.renderChunkInterval;
    job->keepsRunning = std::move(keepsRunning);
    m_jobs.push_back(job);
    SimMacOS &mac = m_mac;
    m_mac.after(knobs.renderDelay, [&mac, job] { writeChunk(mac, job); });
}

void SimRenderer::writeChunk(SimMacOS &mac, const std::shared_ptr<Job> &job)
{
    if (job->stopped) {
        return;
    }
    // Logic quit: the file stays as far as it got.
    if (!job->keepsRunning()) {
        job->stopped = true;
        if (job->file) {
            sf_close(job->file);
            job->file = nullptr;
        }
        return;
    }
    const QString &path = job->record.path;
    if (!job->file) {
        job->existedBefore = QFile::exists(path);
        SF_INFO info{};
        info.samplerate = kSampleRate;
        info.channels = kChannels;
        info.format = job->format;
        job->file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
        if (!job->file) {
            qWarning("simulated Logic cannot write %s: %s", qPrintable(path), sf_strerror(nullptr));
            job->stopped = true;
            return;
        }
        // Keeps the header true after every chunk, so a reader never sees a broken file.
        sf_command(job->file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    }
    const sf_count_t count = std::min(job->chunkFrames, job->totalFrames - job->framesWritten);
    const std::vector<float> samples = mix(job->record.tonesHz, job->amplitude, job->framesWritten, count);
    sf_writef_float(job->file, samples.data(), count);
    sf_write_sync(job->file);
    const bool first = job->framesWritten == 0;
    job->framesWritten += count;
    const bool last = job->framesWritten >= job->totalFrames;
    if (last) {
        sf_close(job->file);
        job->file = nullptr;
        job->record.finished = true;
    }
    stamp(path, mac.clock().wallNow());
    const quint32 change = first && !job->existedBefore ? FileEvents::ItemCreated : FileEvents::ItemModified;
    mac.fileEvents().recordWrite(path, change | FileEvents::ItemIsFile);
    if (!last) {
        mac.after(job->interval, [&mac, job] { writeChunk(mac, job); });
    }
}

std::vector<SimRender> SimRenderer::renders() const
{
    const auto guard = m_mac.lock();
    std::vector<SimRender> result;
    result.reserve(m_jobs.size());
    for (const auto &job : m_jobs) {
        result.push_back(job->record);
    }
    return result;
}

} // namespace qv
