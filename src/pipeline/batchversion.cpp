#include "pipeline/batchversion.h"

#include "automation/stemfilenames.h"
#include "model/filenametokenengine.h"
#include "pipeline/resolvedfilename.h"

#include <limits>

namespace qv {

namespace {

// Logic may save a stem with another audio extension than the one asked for.
bool anyIsTaken(const QStringList &fileNames, const QString &folder)
{
    for (const QString &fileName : fileNames) {
        const QString baseName = StemFileNames::normalizedBaseName(fileName);
        if (!StemFileNames::existingStemFiles(StemFileNames::audioExtensions(), folder, baseName).isEmpty()) {
            return true;
        }
    }
    return false;
}

qint64 raisedWhileTaken(qint64 version, const AppStateSnapshot &appState, const NamesAtVersion &namesAt)
{
    if (!appState.fileNameTemplate().contains(QStringLiteral("{Version}"))) {
        return version;
    }
    const QString folder = appState.outputFolderPath();
    QStringList names = namesAt(version);
    while (anyIsTaken(names, folder) && version < std::numeric_limits<qint64>::max()) {
        QStringList next = namesAt(version + 1);
        // A version the names do not show cannot free them.
        if (next == names) {
            break;
        }
        ++version;
        names = std::move(next);
    }
    return version;
}

} // namespace

qint64 nextVersionInFolder(const QList<BounceJob> &jobs, const AppStateSnapshot &appState)
{
    VersionReader::Known known;
    for (qsizetype index = 0; index < jobs.size(); ++index) {
        known.groups.append(tokenContext(jobs, index, 1, appState, QDateTime()));
    }
    known.savedBaseName = &StemFileNames::normalizedBaseName;
    return FileNameTokenEngine::resolveVersion(appState.outputFolderPath(), appState.fileNameTemplate(), known);
}

qint64 freeVersion(const AppStateSnapshot &appState, const NamesAtVersion &namesAt)
{
    QList<BounceJob> groups;
    if (appState.currentSession()) {
        for (const StemGroup &group : appState.currentSession()->stemGroups) {
            groups.append(BounceJob::forGroup(group));
        }
    }
    return raisedWhileTaken(nextVersionInFolder(groups, appState), appState, namesAt);
}

qint64 batchVersion(const QList<BounceJob> &jobs, const AppStateSnapshot &appState, const QDateTime &now)
{
    return raisedWhileTaken(nextVersionInFolder(jobs, appState), appState, [&](qint64 version) {
        QStringList baseNames;
        QStringList fileNames;
        for (qsizetype index = 0; index < jobs.size(); ++index) {
            const ResolvedFileName name = resolveFileName(jobs, index, version, appState, now, baseNames);
            baseNames.append(name.baseName);
            fileNames.append(name.fileName);
        }
        return fileNames;
    });
}

} // namespace qv
