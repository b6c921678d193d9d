#include "pipeline/batchversion.h"

#include "automation/stemfilenames.h"
#include "model/filenametokenengine.h"
#include "pipeline/resolvedfilename.h"

#include <algorithm>
#include <limits>

namespace qv {

namespace {

// The positions of the names already in the folder.
QList<qsizetype> takenNames(const QStringList &fileNames, const QString &folder)
{
    QList<qsizetype> taken;
    for (qsizetype index = 0; index < fileNames.size(); ++index) {
        if (StemFileNames::stemFileExists(folder, fileNames.at(index))) {
            taken.append(index);
        }
    }
    return taken;
}

// A version that does not change a taken name cannot free it: such a name is
// left to the placement, which never replaces a file. Each raise needs a taken
// name that the version changes, and a name that shows the version is a new
// one at every version, so the folder's entries bound how often it rises.
qint64 raisedWhileTaken(qint64 version, const AppStateSnapshot &appState, const NamesAtVersion &namesAt)
{
    if (!replacesNoFile(appState)) {
        return version;
    }
    const QString folder = appState.outputFolderPath();
    QStringList names = namesAt(version);
    while (version < std::numeric_limits<qint64>::max()) {
        const QList<qsizetype> taken = takenNames(names, folder);
        if (taken.isEmpty()) {
            break;
        }
        QStringList next = namesAt(version + 1);
        const auto changes = [&](qsizetype index) { return next.value(index) != names.at(index); };
        if (std::none_of(taken.cbegin(), taken.cend(), changes)) {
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

bool replacesNoFile(const AppStateSnapshot &appState)
{
    return appState.fileNameTemplate().contains(QStringLiteral("{Version}"));
}

qint64 batchVersion(const QList<BounceJob> &jobs, const AppStateSnapshot &appState, const QDateTime &now)
{
    return raisedWhileTaken(nextVersionInFolder(jobs, appState), appState, [&](qint64 version) {
        QStringList fileNames;
        for (const ResolvedFileName &name : resolveBatchFileNames(jobs, version, appState, now)) {
            fileNames.append(name.fileName);
        }
        return fileNames;
    });
}

} // namespace qv
