#include "batch/namingpreview.h"

#include "model/bouncejob.h"
#include "pipeline/appstatesnapshot.h"
#include "pipeline/batchversion.h"
#include "pipeline/resolvedfilename.h"

namespace qv {

NamingPreview::NamingPreview(Session session, QString projectName, QList<StemGroup> stemGroups, QDateTime now)
    : m_session(std::move(session))
    , m_projectName(std::move(projectName))
    , m_stemGroups(std::move(stemGroups))
    , m_now(std::move(now))
{
}

QString NamingPreview::fileName(const QString &fileNameTemplate) const
{
    if (m_stemGroups.isEmpty()) {
        return {};
    }
    QList<BounceJob> jobs;
    for (const StemGroup &group : m_stemGroups) {
        jobs.append(BounceJob::forGroup(group));
    }
    Session session = m_session;
    session.fileNameTemplate = fileNameTemplate;
    const AppStateSnapshot appState(std::move(session), m_projectName);
    return resolveFileName(jobs, 0, batchVersion(jobs, appState, m_now), appState, m_now).fileName;
}

} // namespace qv
