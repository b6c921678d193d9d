#include "support/tonespectrum.h"

#include <QFile>

#include <sndfile.h>

#include <cmath>
#include <numbers>

namespace qv::test {

std::optional<ToneSpectrum> ToneSpectrum::read(const QString &path)
{
    SF_INFO info{};
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) {
        return std::nullopt;
    }
    std::vector<double> interleaved(static_cast<std::size_t>(info.frames) * info.channels);
    const sf_count_t read = sf_readf_double(file, interleaved.data(), info.frames);
    sf_close(file);

    ToneSpectrum spectrum;
    spectrum.m_sampleRate = info.samplerate;
    spectrum.m_majorFormat = info.format & SF_FORMAT_TYPEMASK;
    spectrum.m_samples.resize(static_cast<std::size_t>(read));
    for (std::size_t frame = 0; frame < spectrum.m_samples.size(); ++frame) {
        double sum = 0;
        for (int channel = 0; channel < info.channels; ++channel) {
            sum += interleaved[frame * info.channels + channel];
        }
        spectrum.m_samples[frame] = sum / info.channels;
    }
    return spectrum;
}

double ToneSpectrum::amplitude(double hz) const
{
    if (m_samples.empty() || m_sampleRate <= 0) {
        return 0;
    }
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / m_sampleRate);
    double previous = 0;
    double beforePrevious = 0;
    for (const double sample : m_samples) {
        const double current = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    const double power = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    return 2 * std::sqrt(std::max(power, 0.0)) / double(m_samples.size());
}

std::vector<double> ToneSpectrum::present(const std::vector<double> &candidatesHz, double threshold) const
{
    std::vector<double> found;
    for (const double hz : candidatesHz) {
        if (amplitude(hz) >= threshold) {
            found.push_back(hz);
        }
    }
    return found;
}

} // namespace qv::test
