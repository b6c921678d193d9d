#include "pipeline/resolvedfilename.h"

#include "automation/stemfilenames.h"

#include <QDir>

#include <gtest/gtest.h>

using qv::ResolvedFileName;

namespace {

const QDateTime kSessionStart(QDate(2026, 3, 14), QTime(12, 0));

QList<qv::BounceJob> jobsFor(const QStringList &names)
{
    QList<qv::BounceJob> jobs;
    for (const QString &name : names) {
        jobs.append(qv::BounceJob::forGroup(qv::StemGroup::withName(name, jobs.size())));
    }
    return jobs;
}

} // namespace

TEST(ResolveFileName, WithoutApplicationStateRendersTheDefaultTemplateIntoTheTemporaryFolder)
{
    EXPECT_EQ(qv::resolveFileName(jobsFor({QStringLiteral("Drums")}), 0, 1, {}, kSessionStart),
              (ResolvedFileName{QStringLiteral("Drums_20260314"), QStringLiteral("Drums_20260314.wav"),
                                QDir::tempPath()}));
}

TEST(ResolveFileName, UsesTheOutputFolderAndTheGroupsFormat)
{
    const QString stems = QDir::homePath() + QStringLiteral("/Stems");

    qv::Session session = qv::Session::makeDefault(kSessionStart);
    session.outputFolder = QUrl::fromLocalFile(stems);
    session.fileNameTemplate = QStringLiteral("{Project}_{Stem}_{StemIndex}_v{Version}");
    session.exportSettings.format = qv::AudioFormat::aiff;
    const qv::AppStateSnapshot appState(session, QStringLiteral("Song"));
    QList<qv::BounceJob> jobs = jobsFor({QStringLiteral("Drums"), QStringLiteral("Keys"), QStringLiteral("Bass")});

    EXPECT_EQ(qv::resolveFileName(jobs, 1, 5, appState, kSessionStart),
              (ResolvedFileName{QStringLiteral("Song_Keys_02-03_v005"), QStringLiteral("Song_Keys_02-03_v005.aiff"),
                                stems}));

    // A group's own settings give the extension.
    jobs[2].stemGroup.exportSettings = qv::ExportSettings{qv::AudioFormat::mp3};
    EXPECT_EQ(qv::resolveFileName(jobs, 2, 3, appState, kSessionStart).fileName, QStringLiteral("Song_Bass_03-03_v003.mp3"));
}

TEST(ResolveFileName, ANameAnotherJobOfTheBatchUsesGetsTheFirstFreeNumber)
{
    qv::Session session = qv::Session::makeDefault(kSessionStart);
    session.fileNameTemplate = QStringLiteral("{Stem}");
    const qv::AppStateSnapshot appState(session, QString());
    const struct {
        QString stem;
        QStringList inBatch;
        QString fileName;
    } cases[] = {
        {QStringLiteral("Drums"), {}, QStringLiteral("Drums.wav")},
        {QStringLiteral("Drums"), {QStringLiteral("Bass")}, QStringLiteral("Drums.wav")},
        {QStringLiteral("Drums"), {QStringLiteral("Drums")}, QStringLiteral("Drums 2.wav")},
        {QStringLiteral("Drums"), {QStringLiteral("DRUMS"), QStringLiteral("drums 2")}, QStringLiteral("Drums 3.wav")},
        {QStringLiteral("Drums"), {QStringLiteral("Drums 2")}, QStringLiteral("Drums.wav")},
        {QStringLiteral("Caf\u00e9"), {QStringLiteral("Cafe\u0301")}, QStringLiteral("Caf\u00e9 2.wav")},
        // Logic gives a name that ends in an audio extension no second one.
        {QStringLiteral("Drums.wav"), {QStringLiteral("Bass.wav")}, QStringLiteral("Drums.wav")},
        {QStringLiteral("Drums.wav"), {QStringLiteral("drums")}, QStringLiteral("Drums 2.wav")},
        {QStringLiteral("Drums"), {QStringLiteral("Drums.aif")}, QStringLiteral("Drums 2.wav")},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.stem.toStdString() + " after " + testCase.inBatch.join(", ").toStdString());
        const ResolvedFileName name =
            qv::resolveFileName(jobsFor({testCase.stem}), 0, 1, appState, kSessionStart, testCase.inBatch);
        EXPECT_EQ(name.fileName, testCase.fileName);
        EXPECT_EQ(qv::StemFileNames::normalizedBaseName(name.baseName) + QStringLiteral(".wav"), testCase.fileName);
    }
}
