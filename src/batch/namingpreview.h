#pragma once

#include "model/session.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace qv {

// The file name a batch would give its first stem under a naming, rendered by
// the pipeline itself: the same token values, replacements and extension, and
// the version the batch would take in the session's output folder.
class NamingPreview {
public:
    // The session's folder, artist, custom fields and audio settings count;
    // its template is the one asked about. An empty project name falls back
    // to the session's name, as in a batch.
    NamingPreview(Session session, QString projectName, QList<StemGroup> stemGroups, QDateTime now);

    qsizetype stemCount() const { return m_stemGroups.size(); }
    // Empty without stem groups.
    QString fileName(const QString &fileNameTemplate) const;
    // The version a batch under the naming would take.
    qint64 version(const QString &fileNameTemplate) const;

private:
    Session m_session;
    QString m_projectName;
    QList<StemGroup> m_stemGroups;
    QDateTime m_now;
};

} // namespace qv
