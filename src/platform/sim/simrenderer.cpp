#include "platform/sim/simrenderer.h"

#include "platform/sim/simbounceknobs.h"
#include "platform/sim/simmacos.h"

#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numbers>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

struct SimRenderer::Job {
    ~Job() { close(); }

    // Stops writing: the file stays as far as it got.
    void close()
    {
        if (file) {
            sf_close(file);
            file = nullptr;
        }
        if (descriptor >= 0) {
            ::close(descriptor);
            descriptor = -1;
        }
        stopped = true;
    }

    SimRender record;
    double amplitude = 0;
    int format = 0;
    sf_count_t totalFrames = 0;
    sf_count_t framesWritten = 0;
    sf_count_t chunkFrames = 0;
    Clock::Duration interval{};
    std::function<bool()> keepsRunning;
    // Logic's own handle on the file, which follows it when it is moved.
    int descriptor = -1;
    SNDFILE *file = nullptr;
    // What the file held after the last write.
    qint64 bytesOnDisk = 0;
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
    job->record = {path, std::move(tonesHz), false, {}};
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

bool SimRenderer::open(const std::shared_ptr<Job> &job)
{
    const QString &path = job->record.path;
    job->existedBefore = QFile::exists(path);
    job->descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (job->descriptor < 0) {
        // Logic cannot save there: it writes nothing.
        job->record.failure = QString::fromLocal8Bit(std::strerror(errno));
        job->close();
        return false;
    }
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = kChannels;
    info.format = job->format;
    job->file = sf_open_fd(job->descriptor, SFM_WRITE, &info, SF_FALSE);
    if (!job->file) {
        job->record.failure = QString::fromLocal8Bit(sf_strerror(nullptr));
        job->close();
        return false;
    }
    // Keeps the header true after every chunk, so a reader never sees a broken file.
    sf_command(job->file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    return true;
}

bool SimRenderer::takeDiskSpace(SimMacOS &mac, const std::shared_ptr<Job> &job)
{
    struct stat info {};
    const qint64 size = ::fstat(job->descriptor, &info) == 0 ? qint64(info.st_size) : job->bytesOnDisk;
    const qint64 grown = size - job->bytesOnDisk;
    std::optional<qint64> room;
    mac.configure([&](SimKnobs &knobs) {
        room = knobs.freeDiskBytes;
        if (room) {
            knobs.freeDiskBytes = std::max<qint64>(0, *room - grown);
        }
    });
    if (!room || grown <= *room) {
        job->bytesOnDisk = size;
        return true;
    }
    // What did not fit was never written.
    job->bytesOnDisk += *room;
    // The library would finish the file on closing: close it first, then cut it.
    sf_close(job->file);
    job->file = nullptr;
    if (::ftruncate(job->descriptor, job->bytesOnDisk) != 0) {
        qWarning("simulated disk cannot cut %s: %s", qPrintable(job->record.path), std::strerror(errno));
    }
    job->record.failure = QString::fromLocal8Bit(std::strerror(ENOSPC));
    job->close();
    return false;
}

void SimRenderer::writeChunk(SimMacOS &mac, const std::shared_ptr<Job> &job)
{
    if (job->stopped) {
        return;
    }
    // Logic quit: the file stays as far as it got.
    if (!job->keepsRunning()) {
        job->close();
        return;
    }
    const QString &path = job->record.path;
    const bool first = !job->file;
    if (first && !open(job)) {
        return;
    }
    const sf_count_t count = std::min(job->chunkFrames, job->totalFrames - job->framesWritten);
    const std::vector<float> samples = mix(job->record.tonesHz, job->amplitude, job->framesWritten, count);
    const bool written = sf_writef_float(job->file, samples.data(), count) == count;
    if (!written) {
        // A disk that filled for real: Logic stops with what it wrote.
        job->record.failure = QString::fromLocal8Bit(sf_strerror(job->file));
    }
    sf_write_sync(job->file);
    const bool kept = written && takeDiskSpace(mac, job);
    job->framesWritten += count;
    const bool last = kept && job->framesWritten >= job->totalFrames;
    if (last) {
        job->record.finished = true;
    }
    if (last || !kept) {
        job->close();
    }
    stamp(path, mac.clock().wallNow());
    const quint32 change = first && !job->existedBefore ? FileEvents::ItemCreated : FileEvents::ItemModified;
    mac.fileEvents().recordWrite(path, change | FileEvents::ItemIsFile);
    if (!job->stopped) {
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
