#pragma once

#include "model/bouncejob.h"
#include "pipeline/appstatesnapshot.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>

namespace qv {

// The names the jobs of a run would be saved under at a version.
using NamesAtVersion = std::function<QStringList(qint64 version)>;

// One above the highest version the session's template wrote into the output
// folder. A name written with the session's values and one of these jobs'
// groups is read exactly.
qint64 nextVersionInFolder(const QList<BounceJob> &jobs, const AppStateSnapshot &appState);

// The version a run takes: the next version in the output folder, read with
// the session's groups, and higher still while a name the run would write is
// already there and the version changes it, so that no stem takes the place of
// an earlier one. A template without {Version} takes 1 and keeps replacing a
// file of a stem's exact name.
qint64 freeVersion(const AppStateSnapshot &appState, const NamesAtVersion &namesAt);

// Whether a batch under the session's template replaces no file: a template
// with {Version} writes new names, and a name no version frees is saved aside.
bool replacesNoFile(const AppStateSnapshot &appState);

// The version of a batch of these jobs, started now.
qint64 batchVersion(const QList<BounceJob> &jobs, const AppStateSnapshot &appState, const QDateTime &now);

} // namespace qv
