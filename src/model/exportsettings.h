#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace qv {

// String-valued enumerations, coded in JSON as their raw values.
enum class AudioFormat { wav, aiff, mp3 };
enum class BitDepth { sixteen, twentyFour, thirtyTwo };
enum class SampleRate { sr44100, sr48000, sr88200, sr96000 };
enum class BounceMode { offline, realTime };

inline constexpr std::array allAudioFormats{AudioFormat::wav, AudioFormat::aiff, AudioFormat::mp3};
inline constexpr std::array allBitDepths{BitDepth::sixteen, BitDepth::twentyFour, BitDepth::thirtyTwo};
inline constexpr std::array allSampleRates{SampleRate::sr44100, SampleRate::sr48000, SampleRate::sr88200,
                                           SampleRate::sr96000};
inline constexpr std::array allBounceModes{BounceMode::offline, BounceMode::realTime};

QString rawValue(AudioFormat value);
QString rawValue(BitDepth value);
QString rawValue(SampleRate value);
QString rawValue(BounceMode value);

// Nothing for any text that is not exactly one of the raw values.
std::optional<AudioFormat> audioFormatFromRawValue(QStringView raw);
std::optional<BitDepth> bitDepthFromRawValue(QStringView raw);
std::optional<SampleRate> sampleRateFromRawValue(QStringView raw);
std::optional<BounceMode> bounceModeFromRawValue(QStringView raw);

// The audio settings of a bounce; a session has one, a stem group may override it.
struct ExportSettings {
    AudioFormat format = AudioFormat::wav;
    BitDepth bitDepth = BitDepth::twentyFour;
    SampleRate sampleRate = SampleRate::sr48000;
    BounceMode bounceMode = BounceMode::offline;
    bool normalize = false;
    bool addToProject = false;

    QJsonObject toJson() const;
    static std::optional<ExportSettings> fromJson(const QJsonValue &value);

    friend bool operator==(const ExportSettings &, const ExportSettings &) = default;
};

} // namespace qv
