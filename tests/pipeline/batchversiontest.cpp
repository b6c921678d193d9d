#include "pipeline/batchversion.h"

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
