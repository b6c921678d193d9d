#include "model/session.h"
#include "pipeline/appstatesnapshot.h"
#include "pipeline/batchversion.h"
#include "pipeline/resolvedfilename.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr qsizetype kStemGroups = 10;

// What a session renders its names with, each value written `repeats` times
// over; the earlier batches were bounced under another project name.
struct SessionValues {
    const char *artist;
    const char *earlierProject;
    const char *project;
    std::array<const char *, kStemGroups> groups;
    int repeats;
};

// Plain values, and values made of token text: {Version} is filled in after
// the values, so such a name shows the version again wherever a value held it.
const SessionValues kSessionValues[] = {
    {"Artist",
     "Song",
     "Song (Remix)",
     {"Drums 1", "Bass 2", "Keys 3", "Guitar 4", "Vocals 5", "Pads 6", "FX 7", "Strings 8", "Brass 9", "Choir 10"},
     1},
    {"{Version}",
     "{Version}",
     "{Version}{Version}",
     {"{Version}", "{Version}{Version}", "x{Version}", "{Version}x", "{Version} {Version}", "{Version}_{Version}",
      "{Version}{Version}{Version}", "v{Version}", "{Version}_v{Version}", "_{Version}_"},
     3},
};

QString value(const char *text, const SessionValues &values)
{
    return QString::fromUtf8(text).repeated(values.repeats);
}

// The version of the next batch, read from a stems folder of state.range(0)
// names that earlier batches of the same session wrote a day apart, with the
// plain values (state.range(1) 0) or the token-text ones (1). The project was
// renamed since, so no name is the session's own and each is read for any
// text its free-text tokens could hold; without separators between them, a
// name can split into those tokens in the most ways. The folder is written
// before the timed loop.
void readBatchVersion(benchmark::State &state)
{
    const qint64 names = state.range(0);
    const qint64 batches = names / kStemGroups;
    const SessionValues &values = kSessionValues[state.range(1)];
    const QDateTime firstBatch(QDate(2025, 1, 6), QTime(9, 0));

    QTemporaryDir folder;
    qv::Session session = qv::Session::makeDefault(firstBatch);
    session.outputFolder = QUrl::fromLocalFile(folder.path());
    session.fileNameTemplate = QStringLiteral("{Artist}{Project}{Stem}{StemIndex}{Date}{Version}");
    session.artistName = value(values.artist, values);
    QList<qv::BounceJob> jobs;
    for (const char *group : values.groups) {
        session.stemGroups.append(qv::StemGroup::withName(value(group, values), session.stemGroups.size()));
        jobs.append(qv::BounceJob::forGroup(session.stemGroups.last()));
    }
    const qv::AppStateSnapshot earlier(session, value(values.earlierProject, values));

    for (qint64 version = 1; version <= batches; ++version) {
        for (const qv::ResolvedFileName &name :
             qv::resolveBatchFileNames(jobs, version, earlier, firstBatch.addDays(version - 1))) {
            QFile file(QDir(name.outputFolder).filePath(name.fileName));
            if (!file.open(QIODevice::WriteOnly)) {
                state.SkipWithError("a stem file could not be written");
                return;
            }
        }
    }
    if (QDir(folder.path()).entryList(QDir::Files).size() != names) {
        state.SkipWithError("the earlier batches did not write one file per name");
        return;
    }

    const qv::AppStateSnapshot appState(session, value(values.project, values));
    const QDateTime now = firstBatch.addDays(batches);
    qint64 version = 0;
    for (auto _ : state) {
        version = qv::batchVersion(jobs, appState, now);
    }
    // Where the digits of a name split more than one way, the higher reading counts.
    if (version <= batches) {
        state.SkipWithError("the batch does not take a version above those in the folder");
        return;
    }
    state.counters["per_name"] = benchmark::Counter(
        double(names), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(readBatchVersion)
    ->ArgsProduct({{100, 1000}, {0, 1}})
    ->ArgNames({"names", "token_text"})
    ->Unit(benchmark::kMillisecond);
