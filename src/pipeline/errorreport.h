#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>

namespace qv {

// One error report as the error-reporting service receives it.
struct ErrorReport {
    // 32 hexadecimal digits.
    QString eventId;
    QDateTime timestamp;
    QString environment;
    QString errorType;
    QString errorValue;
    QMap<QString, QString> tags;

    // The event payload of the service's protocol.
    QJsonObject toJson() const;
};

} // namespace qv
