#pragma once

#include "model/bouncejobstatus.h"
#include "model/stemgroup.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace qv {

// One stem group's bounce within a batch.
struct BounceJob {
    QUuid id; // of the job, not of the group
    StemGroup stemGroup; // as it was when the batch started
    BounceJobStatus status;
    std::optional<QUrl> outputURL;
    std::optional<QString> resolvedFileName;
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> completedAt;
    std::optional<QString> skipReason; // not coded

    // A pending job with a new id.
    static BounceJob forGroup(StemGroup group);

    // Seconds from start to end, when both are known; negative if they are out of order.
    std::optional<double> duration() const;

    QJsonObject toJson() const;
    static std::optional<BounceJob> fromJson(const QJsonValue &value);

    friend bool operator==(const BounceJob &, const BounceJob &) = default;
};

} // namespace qv
