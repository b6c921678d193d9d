#include "pipeline/resolvedfilename.h"

#include "automation/stemfilenames.h"
#include "model/filenametokenengine.h"
#include "model/namematch.h"

#include <QSet>

namespace qv {

namespace {

// The default file system of macOS ignores letter case and tells no canonical
// spelling of a name from another; Logic adds no second audio extension.
QString fileSystemKey(const QString &name)
{
    return nameKey(StemFileNames::normalizedBaseName(name)).toCaseFolded();
}

QString freeBaseName(const QString &baseName, const QStringList &baseNamesInBatch)
{
    QSet<QString> taken;
    for (const QString &name : baseNamesInBatch) {
        taken.insert(fileSystemKey(name));
    }
    if (!taken.contains(fileSystemKey(baseName))) {
        return baseName;
    }
    const QString bare = StemFileNames::normalizedBaseName(baseName);
    QString candidate;
    for (int number = 2; candidate.isEmpty() || taken.contains(fileSystemKey(candidate)); ++number) {
        candidate = bare + QLatin1Char(' ') + QString::number(number);
    }
    return candidate;
}

} // namespace

TokenContext tokenContext(const QList<BounceJob> &jobs, qsizetype index, qint64 version,
                          const AppStateSnapshot &appState, const QDateTime &now)
{
    const StemGroup &group = jobs.at(index).stemGroup;
    const ExportSettings settings = appState.exportSettingsFor(group);
    TokenContext context;
    context.artistName = appState.artistName();
    context.projectName = appState.projectName();
    context.customFields = appState.customFields();
    context.stemName = group.name;
    context.stemIndex = index + 1;
    context.totalStems = jobs.size();
    context.bounceDate = now;
    context.resolvedVersion = version;
    context.format = settings.format;
    context.sampleRate = settings.sampleRate;
    context.bitDepth = settings.bitDepth;
    context.bounceMode = settings.bounceMode;
    return context;
}

ResolvedFileName resolveFileName(const QList<BounceJob> &jobs, qsizetype index, qint64 version,
                                 const AppStateSnapshot &appState, const QDateTime &now,
                                 const QStringList &baseNamesInBatch)
{
    const TokenContext context = tokenContext(jobs, index, version, appState, now);
    const QString baseName =
        freeBaseName(FileNameTokenEngine::resolve(appState.fileNameTemplate(), context), baseNamesInBatch);
    // A name that already ends in an audio extension is saved as it stands.
    const QString fileName =
        StemFileNames::normalizedBaseName(baseName) + QLatin1Char('.') + rawValue(context.format).toLower();
    return {baseName, fileName, appState.outputFolderPath()};
}

QList<ResolvedFileName> resolveBatchFileNames(const QList<BounceJob> &jobs, qint64 version,
                                              const AppStateSnapshot &appState, const QDateTime &now)
{
    QList<ResolvedFileName> names;
    QStringList baseNames;
    for (qsizetype index = 0; index < jobs.size(); ++index) {
        names.append(resolveFileName(jobs, index, version, appState, now, baseNames));
        baseNames.append(names.last().baseName);
    }
    return names;
}

} // namespace qv
