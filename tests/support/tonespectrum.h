#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace qv::test {

// The samples of an audio file (channels averaged), read with libsndfile,
// and the strength of single tones in them by the Goertzel algorithm.
class ToneSpectrum {
public:
    // Absent when the file cannot be read as audio.
    static std::optional<ToneSpectrum> read(const QString &path);

    int sampleRate() const { return m_sampleRate; }
    std::size_t frames() const { return m_samples.size(); }
    // libsndfile's major format (SF_FORMAT_WAV, SF_FORMAT_AIFF, ...).
    int majorFormat() const { return m_majorFormat; }

    // The amplitude of the sine at the frequency, 1.0 being full scale.
    double amplitude(double hz) const;
    // The candidates whose amplitude reaches the threshold, in their order.
    std::vector<double> present(const std::vector<double> &candidatesHz, double threshold) const;

private:
    std::vector<double> m_samples;
    int m_sampleRate = 0;
    int m_majorFormat = 0;
};

} // namespace qv::test
