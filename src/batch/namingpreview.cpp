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

namespace {

QList<BounceJob> jobsFor(const QList<StemGroup> &stemGroups)
{
    QList<BounceJob> jobs;
    for (const StemGroup &group : stemGroups) {
        jobs.append(BounceJob::forGroup(group));
    }
    return jobs;
}

AppStateSnapshot appStateFor(Session session, const QString &fileNameTemplate, const QString &projectName)
{
    session.fileNameTemplate = fileNameTemplate;
    return AppStateSnapshot(std::move(session), projectName);
}

} // namespace

QString NamingPreview::fileName(const QString &fileNameTemplate) const
{
    if (m_stemGroups.isEmpty()) {
        return {};
    }
    const QList<BounceJob> jobs = jobsFor(m_stemGroups);
    const AppStateSnapshot appState = appStateFor(m_session, fileNameTemplate, m_projectName);
    return resolveFileName(jobs, 0, batchVersion(jobs, appState, m_now), appState, m_now).fileName;
}

qint64 NamingPreview::version(const QString &fileNameTemplate) const
{
    return batchVersion(jobsFor(m_stemGroups), appStateFor(m_session, fileNameTemplate, m_projectName), m_now);
}

} // namespace qv
