#pragma once

#include "model/exportsettings.h"
#include "model/stemgroup.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace qv {

// Everything one bounce run needs besides Logic Pro itself. Saved sessions are
// the template files; dates take their ISO 8601 form with whole seconds.
struct Session {
    static constexpr QStringView kDefaultFileNameTemplate = u"{Project}_{Stem}_{StemIndex}_{Date}_v{Version}";

    QUuid id;
    QString name;
    QList<StemGroup> stemGroups;
    std::optional<QString> linkedLogicTemplateName;
    QUrl outputFolder;
    ExportSettings exportSettings;
    QString fileNameTemplate;
    QString artistName;
    QMap<QString, QString> customFields; // values of the {Custom:key} tokens
    QDateTime createdAt;
    QDateTime modifiedAt;
    qint64 templateSchemaVersion = 1;

    // The session the application starts with: "Untitled Session", writing to
    // Music/Stems in the home folder, both dates at the given moment.
    static Session makeDefault(const QDateTime &now);

    QJsonObject toJson() const;
    static std::optional<Session> fromJson(const QJsonValue &value);

    friend bool operator==(const Session &, const Session &) = default;
};

} // namespace qv
