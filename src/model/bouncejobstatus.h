#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace qv {

// Where one bounce job stands; a failed job carries what went wrong.
class BounceJobStatus {
public:
    // "soling" is the stored spelling, kept as it is.
    enum class Kind { pending, soling, bouncing, completing, done, skipped, failed };

    BounceJobStatus(Kind kind = Kind::pending);
    static BounceJobStatus failed(QString errorCode) { return BounceJobStatus(Kind::failed, std::move(errorCode)); }

    Kind kind() const { return m_kind; }
    // Whether the job is the one being worked on: soloing its tracks,
    // bouncing or waiting for its file.
    bool isUnderWay() const;
    // Empty unless the job failed.
    const QString &errorCode() const { return m_errorCode; }

    QJsonObject toJson() const;
    static std::optional<BounceJobStatus> fromJson(const QJsonValue &value);

    friend bool operator==(const BounceJobStatus &, const BounceJobStatus &) = default;

private:
    BounceJobStatus(Kind kind, QString errorCode);

    Kind m_kind;
    QString m_errorCode;
};

} // namespace qv
