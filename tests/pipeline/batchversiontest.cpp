#include "pipeline/batchversion.h"
#include "pipeline/resolvedfilename.h"

#include "support/filecontents.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QDateTime kNoon(QDate(2026, 3, 14), QTime(12, 0));

qv::AppStateSnapshot writingInto(const QString &folder, const QString &fileNameTemplate)
{
    qv::Session session = qv::Session::makeDefault(kNoon);
    session.outputFolder = QUrl::fromLocalFile(folder);
    session.fileNameTemplate = fileNameTemplate;
    return qv::AppStateSnapshot(session, QStringLiteral("Song"));
}

void touch(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        qv::test::writeFile(QDir(folder).filePath(name), {});
    }
}

} // namespace

TEST(BatchVersion, IsOneAboveTheVersionsInTheOutputFolder)
{
    const QString stems = QDir::homePath() + QStringLiteral("/Stems");
    touch(stems, {QStringLiteral("Song_Bass_02-03_v004.wav")});
    QList<qv::BounceJob> jobs;
    for (const char *name : {"Drums", "Keys"}) {
        jobs.append(qv::BounceJob::forGroup(qv::StemGroup::withName(QString::fromUtf8(name), jobs.size())));
    }
    EXPECT_EQ(qv::batchVersion(jobs, writingInto(stems, QStringLiteral("{Project}_{Stem}_{StemIndex}_v{Version}")),
                               kNoon),
              5);
}

TEST(BatchVersion, RisesWhileANameTheRunWouldWriteIsTaken)
{
    // Names the template never writes, so that only the taken names count.
    const auto stemVersion = [](qint64 version) {
        return QStringList{QStringLiteral("Stem v%1.wav").arg(version), QStringLiteral("Other v%1.wav").arg(version)};
    };
    const struct {
        const char *why;
        const char *fileNameTemplate;
        QStringList files;
        qv::NamesAtVersion namesAt;
        qint64 version;
    } cases[] = {
        {"taken names", "{Stem}_v{Version}", {"Stem v1.wav", "Other v2.wav", "Stem v4.wav"}, stemVersion, 3},
        {"under another audio extension", "{Stem}_v{Version}", {"Other v1.aif"}, stemVersion, 2},
        {"above the versions read", "{Stem}_v{Version}", {"Drums_v006.wav", "Stem v7.wav"}, stemVersion, 8},
        {"a template without a version replaces", "{Stem}", {"Stem v1.wav"}, stemVersion, 1},
        {"names that do not show the version", "{Stem}_v{Version}", {"Same.wav"},
         [](qint64) { return QStringList{QStringLiteral("Same.wav")}; }, 1},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.why);
        QTemporaryDir folder;
        touch(folder.path(), testCase.files);
        EXPECT_EQ(qv::freeVersion(writingInto(folder.path(), QString::fromUtf8(testCase.fileNameTemplate)),
                                  testCase.namesAt),
                  testCase.version);
    }
}

TEST(BatchVersion, ReadsTheNamesTheSessionWroteAsTheBatchSavedThem)
{
    // A day before kNoon, so that no name of the batch is taken and only the reading counts.
    const auto group = [](const char *name, std::optional<qv::AudioFormat> format = {}) {
        qv::StemGroup stemGroup = qv::StemGroup::withName(QString::fromUtf8(name), 0);
        if (format) {
            stemGroup.exportSettings = qv::ExportSettings{*format};
        }
        return stemGroup;
    };
    const struct {
        const char *why;
        const char *fileNameTemplate;
        const char *project;
        qv::StemGroup group;
        QStringList files;
        qint64 version;
    } cases[] = {
        {"the format's own extension in place of {Format}", "{Project}_{Date}_v{Version}.{Format}", "Song", group("Drums"),
         {"Song_20260313_v003.wav"}, 4},
        {"the format's own extension in place of the template's", "{Stem}_{Date}_v{Version}.wav", "Song",
         group("Drums", qv::AudioFormat::mp3), {"Drums_20260313_v005.mp3"}, 6},
        {"a project named like a version", "{Project}_{Version}_{Stem}_{Date}", "1000", group("Drums"),
         {"1000_001_Drums_20260312.wav", "1000_1001_Drums_20260313.wav"}, 1002},
        {"a group whose name starts with a combining mark", "e{Stem}_v{Version}_{Date}", "Song", group("\u0301x"),
         {"e\u0301x_v002_20260313.wav"}, 3},
        {"another project's name, read freely as saved", "{Project}_{Date}_v{Version}.{Format}", "Song", group("Drums"),
         {"Song_20260313_v003.wav", "Other_20260313_v007.aiff"}, 8},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.why);
        QTemporaryDir folder;
        touch(folder.path(), testCase.files);
        qv::Session session = qv::Session::makeDefault(kNoon);
        session.outputFolder = QUrl::fromLocalFile(folder.path());
        session.fileNameTemplate = QString::fromUtf8(testCase.fileNameTemplate);
        session.stemGroups = {testCase.group};
        const qv::AppStateSnapshot appState(session, QString::fromUtf8(testCase.project));
        EXPECT_EQ(qv::batchVersion({qv::BounceJob::forGroup(testCase.group)}, appState, kNoon), testCase.version);
        EXPECT_EQ(qv::freeVersion(appState, [](qint64) { return QStringList(); }), testCase.version)
            << "a retried job reads with the session's groups";
    }
}

TEST(BatchVersion, EndsWhenAVersionCannotFreeATakenName)
{
    // Values hold token text, which the names expand: a group "{Version}" is
    // written "001", while in "{Custom:{Version}}" the version only picks a
    // field, so "A" is written "A" at every version. Each case is a second
    // batch into the folder the first wrote at version 1.
    const struct {
        const char *why;
        const char *fileNameTemplate;
        QStringList groups;
        qint64 version;
    } cases[] = {
        {"one name without the version, one with it", "{Stem}{Custom:{Version}}", {"A", "{Version}"}, 2},
        {"the version first", "{Custom:{Version}}_{Stem}", {"{Version}", "Bass"}, 2},
        {"a repeated name without the version", "{Stem}{Custom:{Version}}", {"A", "A", "{Version}"}, 2},
        {"a name the first batch had to number", "{Stem}{Custom:{Version}}", {"{Version}", "001"}, 2},
        {"no name shows the version", "{Stem}{Custom:{Version}}", {"A", "B"}, 1},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.why);
        QTemporaryDir folder;
        const qv::AppStateSnapshot appState =
            writingInto(folder.path(), QString::fromUtf8(testCase.fileNameTemplate));
        QList<qv::BounceJob> jobs;
        for (const QString &group : testCase.groups) {
            jobs.append(qv::BounceJob::forGroup(qv::StemGroup::withName(group, jobs.size())));
        }
        const auto namesAt = [&](qint64 version) {
            QStringList fileNames;
            for (const qv::ResolvedFileName &name : qv::resolveBatchFileNames(jobs, version, appState, kNoon)) {
                fileNames.append(name.fileName);
            }
            return fileNames;
        };
        const QStringList firstBatch = namesAt(1);
        touch(folder.path(), firstBatch);

        const qint64 version = qv::batchVersion(jobs, appState, kNoon);
        EXPECT_EQ(version, testCase.version);
        const QStringList names = namesAt(version);
        for (qsizetype index = 0; index < names.size(); ++index) {
            EXPECT_TRUE(names[index] == namesAt(version + 1)[index] || !firstBatch.contains(names[index]))
                << names[index].toStdString() << " shows the version and is taken";
        }
    }
}
