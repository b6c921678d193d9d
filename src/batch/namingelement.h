#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace qv {

// One element of the file-name order chosen in the naming sheet.
struct NamingElement {
    QString id; // "stem", "stemIndex", "date", "version", or a stored one of the user's
    QString label;
    bool isEnabled = true;
    QString token; // what the element puts into the file-name template

    static const QString stemId;
    static const QString stemIndexId;
    static const QString dateId;
    static const QString versionId;

    // The stem name is in every file name, whatever its checkbox says.
    bool isTaken() const { return id == stemId || isEnabled; }

    QJsonObject toJson() const;
    // All four keys are required, each of its own type.
    static std::optional<NamingElement> fromJson(const QJsonValue &value);

    friend bool operator==(const NamingElement &, const NamingElement &) = default;
};

} // namespace qv
