#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <optional>

namespace qv {

enum class TrackType { audio, softwareInstrument, externalInstrument };

QString rawValue(TrackType value);
std::optional<TrackType> trackTypeFromRawValue(QStringView raw);

// One track as read from Logic Pro's track list.
struct ImportedTrack {
    QUuid id; // new at each import
    QString name; // stem groups refer to tracks by this name
    TrackType type = TrackType::audio;
    std::optional<QString> stackParent;
    bool hasNoOutput = false;
    bool requiresRealTimeBounce = false;
    bool hasAlternatives = false;
    qint64 logicIndex = 0;
    bool isMuted = false;

    QJsonObject toJson() const;
    static std::optional<ImportedTrack> fromJson(const QJsonValue &value);

    friend bool operator==(const ImportedTrack &, const ImportedTrack &) = default;
};

} // namespace qv
