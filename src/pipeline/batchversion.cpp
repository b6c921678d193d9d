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

} // namespace

qint64 freeVersion(const AppStateSnapshot &appState, const NamesAtVersion &namesAt)
{
    const QString folder = appState.outputFolderPath();
    const QString fileNameTemplate = appState.fileNameTemplate();
    qint64 version = FileNameTokenEngine::resolveVersion(folder, fileNameTemplate);
    if (!fileNameTemplate.contains(QStringLiteral("{Version}"))) {
        return version;
    }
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

qint64 batchVersion(const QList<BounceJob> &jobs, const AppStateSnapshot &appState, const QDateTime &now)
{
    return freeVersion(appState, [&](qint64 version) {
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
