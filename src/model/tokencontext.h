#pragma once

#include "model/exportsettings.h"

#include <QDateTime>
#include <QMap>
#include <QString>

namespace qv {

// The values one file name is rendered with.
struct TokenContext {
    QString artistName; // empty means none
    QString projectName; // empty means none
    QString stemName;
    qint64 stemIndex = 0; // 1-based position in the batch
    qint64 totalStems = 0;
    QDateTime bounceDate;
    qint64 resolvedVersion = 1;
    AudioFormat format = AudioFormat::wav;
    SampleRate sampleRate = SampleRate::sr48000;
    BitDepth bitDepth = BitDepth::twentyFour;
    BounceMode bounceMode = BounceMode::offline;
    QMap<QString, QString> customFields;
};

} // namespace qv
