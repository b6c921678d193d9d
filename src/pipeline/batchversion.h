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

// The version a run takes: one above every version the session's template
// wrote into the output folder, and higher still while a name the run would
// write is already there, so that no stem takes the place of an earlier one.
// A template without {Version} takes 1 and keeps replacing a file of a stem's
// exact name.
qint64 freeVersion(const AppStateSnapshot &appState, const NamesAtVersion &namesAt);

// The version of a batch of these jobs, started now.
qint64 batchVersion(const QList<BounceJob> &jobs, const AppStateSnapshot &appState, const QDateTime &now);

} // namespace qv
