#pragma once

#include "model/bouncejob.h"
#include "model/tokencontext.h"
#include "pipeline/appstatesnapshot.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace qv {

// The name one job's file is to have and the folder it is to go to; the save
// panel, the file wait and the placement all use this folder.
struct ResolvedFileName {
    QString baseName; // the rendered template
    QString fileName; // the base name with the format's extension
    QString outputFolder; // the session's folder as a path

    friend bool operator==(const ResolvedFileName &, const ResolvedFileName &) = default;
};

// The values the job at index (which must be valid) in the batch of jobs is
// rendered with, at the version.
TokenContext tokenContext(const QList<BounceJob> &jobs, qsizetype index, qint64 version,
                          const AppStateSnapshot &appState, const QDateTime &now);

// Renders the session's template for the job at index (which must be valid)
// in the batch of jobs, at the version. A name that another job of the
// batch already uses (baseNamesInBatch) gets " 2", " 3"... before the
// extension, the first that is free, so that no job's file replaces another's.
ResolvedFileName resolveFileName(const QList<BounceJob> &jobs, qsizetype index, qint64 version,
                                 const AppStateSnapshot &appState, const QDateTime &now,
                                 const QStringList &baseNamesInBatch = {});

// Every job's name at the version, each kept apart from the names of the jobs
// before it, as a batch names its stems in turn.
QList<ResolvedFileName> resolveBatchFileNames(const QList<BounceJob> &jobs, qint64 version,
                                              const AppStateSnapshot &appState, const QDateTime &now);

} // namespace qv
