#include "pipeline/resolvedfilename.h"

#include "model/filenametokenengine.h"

namespace qv {

ResolvedFileName resolveFileName(const QList<BounceJob> &jobs, qsizetype index, std::optional<qint64> version,
                                 const AppStateSnapshot &appState, const QDateTime &now)
{
    const QString outputFolder = appState.outputFolderPath();
    const QString fileNameTemplate = appState.fileNameTemplate();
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
    context.resolvedVersion = version ? *version : FileNameTokenEngine::resolveVersion(outputFolder, fileNameTemplate);
    context.format = settings.format;
    context.sampleRate = settings.sampleRate;
    context.bitDepth = settings.bitDepth;
    context.bounceMode = settings.bounceMode;

    const QString baseName = FileNameTokenEngine::resolve(fileNameTemplate, context);
    return {baseName, baseName + QLatin1Char('.') + rawValue(settings.format).toLower(), outputFolder};
}

} // namespace qv
