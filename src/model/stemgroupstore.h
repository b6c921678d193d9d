#pragma once

#include "model/applicationsupport.h"
#include "model/importedtrack.h"
#include "model/stemgroup.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace qv {

class Clock;

// The file "stemgroups.json" that keeps the stem-group manager's groups and
// imported tracks across launches. Failures are silent: the lists in memory
// are the truth and the file follows them. A file that exists but does not
// read is never overwritten: the next write first moves it aside to
// "stemgroups.json.unreadable-<UTC yyyyMMdd-HHmmss>".
class StemGroupStore {
public:
    struct Contents {
        QList<StemGroup> stemGroups;
        QList<ImportedTrack> importedTracks;

        QJsonObject toJson() const;
        static std::optional<Contents> fromJson(const QJsonValue &value);
    };

    // The file lives in folderPath, which is created on demand; an empty path
    // means there is nowhere to store. A null clock stamps set-aside files with
    // the real time.
    explicit StemGroupStore(QString folderPath = applicationSupportPath(), const Clock *clock = nullptr);

    // Creates the folder when it is missing; empty when there is no location.
    QString filePath() const;

    // Nothing when there is no file or it does not read.
    std::optional<Contents> read();
    // Replaces the file as a whole, atomically.
    void write(const Contents &contents);

private:
    // False when an unreadable file is still in the way.
    bool setAsideUnreadableFile(const QString &path);

    QString m_folderPath;
    const Clock *m_clock;
    bool m_unreadableFileInTheWay = false;
};

} // namespace qv
