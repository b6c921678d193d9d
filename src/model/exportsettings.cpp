#include "model/exportsettings.h"

#include "model/jsonreader.h"
#include "model/rawvalue.h"

namespace qv {

QString rawValue(AudioFormat value)
{
    switch (value) {
    case AudioFormat::wav:
        return QStringLiteral("wav");
    case AudioFormat::aiff:
        return QStringLiteral("aiff");
    case AudioFormat::mp3:
        return QStringLiteral("mp3");
    }
    Q_UNREACHABLE();
}

QString rawValue(BitDepth value)
{
    switch (value) {
    case BitDepth::sixteen:
        return QStringLiteral("16");
    case BitDepth::twentyFour:
        return QStringLiteral("24");
    case BitDepth::thirtyTwo:
        return QStringLiteral("32");
    }
    Q_UNREACHABLE();
}

QString rawValue(SampleRate value)
{
    switch (value) {
    case SampleRate::sr44100:
        return QStringLiteral("44100");
    case SampleRate::sr48000:
        return QStringLiteral("48000");
    case SampleRate::sr88200:
        return QStringLiteral("88200");
    case SampleRate::sr96000:
        return QStringLiteral("96000");
    }
    Q_UNREACHABLE();
}

QString rawValue(BounceMode value)
{
    switch (value) {
    case BounceMode::offline:
        return QStringLiteral("offline");
    case BounceMode::realTime:
        return QStringLiteral("realTime");
    }
    Q_UNREACHABLE();
}

std::optional<AudioFormat> audioFormatFromRawValue(QStringView raw)
{
    return caseWithRawValue(allAudioFormats, raw);
}

std::optional<BitDepth> bitDepthFromRawValue(QStringView raw)
{
    return caseWithRawValue(allBitDepths, raw);
}

std::optional<SampleRate> sampleRateFromRawValue(QStringView raw)
{
    return caseWithRawValue(allSampleRates, raw);
}

std::optional<BounceMode> bounceModeFromRawValue(QStringView raw)
{
    return caseWithRawValue(allBounceModes, raw);
}

QJsonObject ExportSettings::toJson() const
{
    return {
        {QStringLiteral("format"), rawValue(format)},
        {QStringLiteral("bitDepth"), rawValue(bitDepth)},
        {QStringLiteral("sampleRate"), rawValue(sampleRate)},
        {QStringLiteral("bounceMode"), rawValue(bounceMode)},
        {QStringLiteral("normalize"), normalize},
        {QStringLiteral("addToProject"), addToProject},
    };
}

std::optional<ExportSettings> ExportSettings::fromJson(const QJsonValue &value)
{
    JsonReader reader(value);
    ExportSettings settings;
    settings.format = reader.field("format", json::readEnum<audioFormatFromRawValue>);
    settings.bitDepth = reader.field("bitDepth", json::readEnum<bitDepthFromRawValue>);
    settings.sampleRate = reader.field("sampleRate", json::readEnum<sampleRateFromRawValue>);
    settings.bounceMode = reader.field("bounceMode", json::readEnum<bounceModeFromRawValue>);
    settings.normalize = reader.field("normalize", json::readBool);
    settings.addToProject = reader.field("addToProject", json::readBool);
    return reader.result(settings);
}

} // namespace qv
