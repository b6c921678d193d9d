#pragma once

#include "model/exportsettings.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace qv {

// One stem to bounce: a named, ordered set of Logic track names.
struct StemGroup {
    QUuid id;
    QString name;
    QStringList trackNames;
    std::optional<ExportSettings> exportSettings; // overrides the session's
    std::optional<QString> fileNameTemplate;
    bool requiresRealTimeBounce = false;
    std::optional<QString> notes;
    qint64 order = 0; // position in the list, kept so by the manager

    // A group with a new id and nothing in it.
    static StemGroup withName(const QString &name, qint64 order);

    QJsonObject toJson() const;
    static std::optional<StemGroup> fromJson(const QJsonValue &value);

    friend bool operator==(const StemGroup &, const StemGroup &) = default;
};

} // namespace qv
